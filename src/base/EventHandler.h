#pragma once
// The event bus. Posting only queues a message; each DispatchEventMsg delivers the oldest one
// to the listeners of its type, so a burst of N messages takes N dispatches. Main thread only.

#include <cstddef>
#include <map>
#include <vector>

#include "base/EventHandleDelegate.h"
#include "base/EventMsg.h"
#include "base/GameEventType.h"
#include "engine/core/Component.h"
#include "engine/core/Fifo.h"

namespace og {

class EventHandler : public engine::Component {
public:
    // Appends the listener to the type's list; an equal listener registered twice is called twice.
    void RegisterEventListener(GameEventType eventType, EventHandleDelegate handleDelegate);
    // Room for one more registration of the type, in its list and in the dispatch's copy:
    // an object that registers on every enable takes it once, when it is built.
    void ReserveListener(GameEventType eventType);
    // Removes the last registration equal to the listener. Does nothing when the listener is
    // not registered for the type.
    void UnregisterEventListener(GameEventType eventType, EventHandleDelegate handleDelegate);
    // Queues the message (trace kind "post"); never calls a listener.
    void PushEventMsg(EventMsg eventMsg);
    // Takes the oldest queued message, if any (trace kind "dispatch"), and calls the listeners
    // of its type in registration order, as the list stood when this call began. A listener
    // that throws is logged as an error and the others still run.
    void DispatchEventMsg();
    // Drops every listener and every queued message.
    void Clear();

    // True while the type has at least one registration.
    bool HasListeners(GameEventType eventType) const {
        const auto entry = _eventHandlerList.find(eventType);
        return entry != _eventHandlerList.end() && !entry->second.empty();
    }
    // Messages posted and not yet dispatched.
    size_t QueuedCount() const { return _eventQueue.size(); }

private:
    void CallListener(const EventHandleDelegate& listener, const EventMsg& eventMsg);

    std::map<GameEventType, std::vector<EventHandleDelegate>> _eventHandlerList;
    engine::Fifo<EventMsg> _eventQueue;
    // Listener snapshot buffer kept between dispatches so a dispatch does not allocate.
    std::vector<EventHandleDelegate> _dispatchScratch;
};

}  // namespace og
