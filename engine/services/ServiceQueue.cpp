#include "engine/services/ServiceQueue.h"

#include <algorithm>
#include <cstddef>
#include <utility>

namespace engine {

void ServiceQueue::Post(Task task, double delaySeconds, const void* owner) {
    _tasks.push_back({_now + std::max(0.0, delaySeconds), _nextOrder++, std::move(task), owner});
}

void ServiceQueue::Forget(const void* owner) {
    if (!owner) return;
    std::erase_if(_tasks, [owner](const Entry& e) { return e.owner == owner; });
    if (_running)
        for (Entry& e : *_running)
            if (e.owner == owner) e.task = nullptr;
}

void ServiceQueue::Pump(double realDeltaSeconds) {
    _now += realDeltaSeconds;
    const uint64_t postedBefore = _nextOrder;
    const auto due = [this, postedBefore](const Entry& e) { return e.order < postedBefore && e.due <= _now + 1e-9; };
    // The due ones move to a list kept between pumps (a pump inside a task finds it taken
    // and uses its own); the rest close up in their order.
    std::vector<Entry> ready = std::move(_ready);
    size_t kept = 0;
    for (size_t i = 0; i < _tasks.size(); ++i) {
        if (due(_tasks[i]))
            ready.push_back(std::move(_tasks[i]));
        else if (kept++ != i)
            _tasks[kept - 1] = std::move(_tasks[i]);
    }
    _tasks.erase(_tasks.begin() + static_cast<std::ptrdiff_t>(kept), _tasks.end());
    std::sort(ready.begin(), ready.end(),
              [](const Entry& a, const Entry& b) { return a.due != b.due ? a.due < b.due : a.order < b.order; });
    {
        // Forget reaches these while they run, until this pump ends (a task may throw).
        struct Running {
            std::vector<Entry>*& slot;
            std::vector<Entry>* outer;
            ~Running() { slot = outer; }
        } running{_running, std::exchange(_running, &ready)};
        for (Entry& e : ready)
            if (e.task) {
                // Out of the list first: a task that makes its owner forget its tasks keeps itself.
                const Task task = std::move(e.task);
                task();
            }
    }
    ready.clear();
    _ready = std::move(ready);
}

void ServiceQueue::Clear() { _tasks.clear(); }

}  // namespace engine
