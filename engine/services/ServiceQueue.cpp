#include "engine/services/ServiceQueue.h"

#include <algorithm>
#include <iterator>

namespace engine {

void ServiceQueue::Post(Task task, double delaySeconds) {
    _tasks.push_back({_now + std::max(0.0, delaySeconds), _nextOrder++, std::move(task)});
}

void ServiceQueue::Pump(double realDeltaSeconds) {
    _now += realDeltaSeconds;
    const uint64_t postedBefore = _nextOrder;
    const auto due = [this, postedBefore](const Entry& e) { return e.order < postedBefore && e.due <= _now + 1e-9; };
    const auto split = std::stable_partition(_tasks.begin(), _tasks.end(), [&due](const Entry& e) { return !due(e); });
    std::vector<Entry> ready(std::make_move_iterator(split), std::make_move_iterator(_tasks.end()));
    _tasks.erase(split, _tasks.end());
    std::sort(ready.begin(), ready.end(),
              [](const Entry& a, const Entry& b) { return a.due != b.due ? a.due < b.due : a.order < b.order; });
    for (Entry& e : ready) e.task();
}

void ServiceQueue::Clear() { _tasks.clear(); }

}  // namespace engine
