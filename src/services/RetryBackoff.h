#pragma once
// A growing wait between retries: the first delay, doubled after each failure up to the
// ceiling, back to the first after a success. Keeps a failing load (offline) from
// becoming a busy loop.

#include <algorithm>

namespace og {

class RetryBackoff {
public:
    RetryBackoff(float firstSeconds, float maxSeconds) : _first(firstSeconds), _max(maxSeconds), _next(firstSeconds) {}

    // The wait before the coming retry, in seconds; the one after it is twice as long.
    float Next() {
        const float wait = _next;
        _next = std::min(_max, _next * 2.0f);
        return wait;
    }
    // The wait Next would give, without counting a failure.
    float peek() const { return _next; }
    void Reset() { _next = _first; }

private:
    float _first;
    float _max;
    float _next;
};

}  // namespace og
