#pragma once
// An event of a platform service object: handlers are added and removed by id, as a phone
// SDK's events are subscribed to. Raising calls a snapshot of the handlers, so a handler may
// remove itself, add others, or destroy the object that raised the event.

#include <array>
#include <cstddef>
#include <functional>
#include <utility>
#include <vector>

namespace engine {

template <class... Args>
class ServiceEvent {
public:
    using Handler = std::function<void(Args...)>;
    using Id = int;

    Id Add(Handler handler) {
        _handlers.emplace_back(++_lastId, std::move(handler));
        return _lastId;
    }
    // Nothing happens for an id that is not registered.
    void Remove(Id id) {
        std::erase_if(_handlers, [id](const auto& entry) { return entry.first == id; });
    }
    void Raise(Args... args) const {
        // An event has a handler or a few: their snapshot stays on the stack.
        if (_handlers.size() <= kSnapshotOnStack) {
            std::array<Handler, kSnapshotOnStack> handlers;
            const size_t count = _handlers.size();
            for (size_t i = 0; i < count; ++i) handlers[i] = _handlers[i].second;
            for (size_t i = 0; i < count; ++i) handlers[i](args...);
            return;
        }
        const auto handlers = _handlers;
        for (const auto& entry : handlers) entry.second(args...);
    }

private:
    static constexpr size_t kSnapshotOnStack = 4;

    std::vector<std::pair<Id, Handler>> _handlers;
    Id _lastId = 0;
};

}  // namespace engine
