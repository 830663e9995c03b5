#include "base/EventHandler.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <exception>
#include <string>
#include <utility>

#include "engine/core/Log.h"
#include "engine/trace/Trace.h"

namespace og {

namespace {

void TraceMessage(std::string_view kind, const EventMsg& eventMsg) {
    if (!engine::Trace::enabled()) return;
    engine::Trace::Emit(kind, {{"evt", ToString(eventMsg._evtType)}, {"params", eventMsg.ParamsToJson()}});
}

}  // namespace

void EventHandler::RegisterEventListener(GameEventType eventType, EventHandleDelegate handleDelegate) {
    _eventHandlerList[eventType].push_back(handleDelegate);
}

void EventHandler::ReserveListener(GameEventType eventType) {
    auto& listeners = _eventHandlerList[eventType];
    listeners.reserve(listeners.capacity() + 1);
    _dispatchScratch.reserve(listeners.capacity());
}

void EventHandler::UnregisterEventListener(GameEventType eventType, EventHandleDelegate handleDelegate) {
    const auto entry = _eventHandlerList.find(eventType);
    if (entry == _eventHandlerList.end()) return;
    auto& listeners = entry->second;
    const auto last = std::find(listeners.rbegin(), listeners.rend(), handleDelegate);
    if (last == listeners.rend()) return;
    // The emptied list stays, with its room, so registering again on enable allocates nothing.
    listeners.erase(std::next(last).base());
}

void EventHandler::PushEventMsg(EventMsg eventMsg) {
    TraceMessage("post", eventMsg);
    _eventQueue.emplace_back(std::move(eventMsg));
}

void EventHandler::DispatchEventMsg() {
    if (_eventQueue.empty()) return;
    // Moved out first: a listener may post, dispatch or clear while it runs.
    const EventMsg eventMsg = _eventQueue.TakeFront();
    TraceMessage("dispatch", eventMsg);

    const auto entry = _eventHandlerList.find(eventMsg._evtType);
    if (entry == _eventHandlerList.end()) return;

    // Take the scratch buffer for this call; a nested dispatch finds it empty and uses its own.
    std::vector<EventHandleDelegate> snapshot = std::move(_dispatchScratch);
    snapshot.assign(entry->second.begin(), entry->second.end());
    for (const EventHandleDelegate& listener : snapshot) CallListener(listener, eventMsg);
    snapshot.clear();
    _dispatchScratch = std::move(snapshot);
}

void EventHandler::CallListener(const EventHandleDelegate& listener, const EventMsg& eventMsg) {
    try {
        listener(eventMsg);
    } catch (const std::exception& e) {
        engine::Log::Error(
            "EventHandler: a listener of " + std::string(ToString(eventMsg._evtType)) + " threw: " + e.what(), this);
    } catch (...) {
        engine::Log::Error("EventHandler: a listener of " + std::string(ToString(eventMsg._evtType)) +
                               " threw a non-standard exception",
                           this);
    }
}

void EventHandler::Clear() {
    // The lists stay, emptied, with the room reserved for them.
    for (auto& [type, listeners] : _eventHandlerList) listeners.clear();
    _eventQueue.clear();
}

}  // namespace og
