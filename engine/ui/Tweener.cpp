/*
 * Advances a factor by frame time, shapes it with the chosen ease and passes it to the subclass's
 * OnSample. Update spends the delay first, then moves the factor in the current direction, settles
 * it by style and samples.
 */
#include "engine/ui/Tweener.h"

#include <algorithm>
#include <cmath>

#include "engine/core/World.h"

namespace engine {

namespace {
// The end counts as reached this close, so float sums of frame times land on it.
constexpr float kEndSlack = 1e-5f;
}  // namespace

void Tweener::Play(bool forward) {
    // A tween that is already playing keeps what is left of its delay, so turning it round does
    // not make it wait again.
    if (!_playing) _delayLeft = _delay;
    _direction = forward ? 1.0f : -1.0f;
    _playing = true;
}

void Tweener::ResetToBeginning() {
    _factor = _direction > 0 ? 0.0f : 1.0f;
    _delayLeft = _delay;
    Sample(_factor);
}

void Tweener::Sample(float factor) { OnSample(Ease(factor)); }

float Tweener::Ease(float t) const {
    switch (_method) {
        case Method::Linear:
            return t;
        case Method::EaseIn:
            return t * t;
        case Method::EaseOut:
            return 1.0f - (1.0f - t) * (1.0f - t);
        case Method::EaseInOut:
            return t * t * (3.0f - 2.0f * t);
    }
    return t;
}

void Tweener::Update() {
    if (!_playing) return;
    const FrameTime& time = world().time();
    float dt = _ignoreTimeScale ? time.unscaledDeltaTime : time.deltaTime;
    if (_delayLeft > 0.0f) {
        _delayLeft -= dt;
        if (_delayLeft > 0.0f) return;
        // With 0.05 s of delay left and a frame of 0.08 s, the tween gets 0.03 s.
        dt = -_delayLeft;  // the part of this frame past the delay
        _delayLeft = 0.0f;
    }
    // Without a duration the step is 2, enough to pass either end from anywhere in 0..1.
    _factor += (_duration > 0.0f ? dt / _duration : 2.0f) * _direction;
    bool finished = false;
    switch (_style) {
        case Style::Once:
            if (_direction > 0 && _factor >= 1.0f - kEndSlack) {
                _factor = 1.0f;
                finished = true;
            } else if (_direction < 0 && _factor <= kEndSlack) {
                _factor = 0.0f;
                finished = true;
            }
            break;
        case Style::Loop:
            // Wraps in both directions: 1.2 becomes 0.2 and -0.2 becomes 0.8.
            _factor -= std::floor(_factor);
            break;
        case Style::PingPong:
            if (_factor > 1.0f || _factor < 0.0f) {
                // Folds the overshoot back, 1.2 to 0.8 and -0.2 to 0.2; the clamps catch a step
                // longer than the whole range.
                _factor = _factor > 1.0f ? std::max(0.0f, 2.0f - _factor) : std::min(1.0f, -_factor);
                _direction = -_direction;
            }
            break;
    }
    Sample(_factor);
    if (finished) {
        // Cleared before the signal, so a listener can play the tween again.
        _playing = false;
        onFinished.Invoke();
    }
}

}  // namespace engine
