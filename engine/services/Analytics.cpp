/*
 * Traces each custom event and, when a path is configured, appends it there as one JSON line, with
 * path and user id taken from the shared service state.
 */
#include "engine/services/Analytics.h"

#include <nlohmann/json.hpp>

#include <fstream>

#include "engine/core/Log.h"
#include "engine/services/ServiceState.h"
#include "engine/trace/Trace.h"

namespace engine {

void Analytics::CustomEvent(std::string_view eventName, const Params& params) {
    const Params values = params.is_null() ? Params::object() : params;
    Trace::Emit("analytics", {{"event", eventName}, {"params", values}});
    const ServiceState& state = State();
    if (state.settings.analyticsPath.empty()) return;
    Params line = {{"event", eventName}, {"params", values}};
    if (!state.analyticsUser.empty()) line["user"] = state.analyticsUser;
    std::ofstream out(state.settings.analyticsPath, std::ios::app | std::ios::binary);
    // Indent -1 keeps the event on one line, and the replace handler swaps invalid UTF-8 for
    // U+FFFD where the default would throw.
    out << line.dump(-1, ' ', false, Params::error_handler_t::replace) << '\n';
    // Buffered output may fail only on its way to the file, so the flush has to come before the
    // check.
    out.flush();
    if (!out)
        Log::Warning("analytics event '" + std::string(eventName) + "' lost: cannot write " +
                     state.settings.analyticsPath.string());
}

void Analytics::SetUserId(std::string userId) { State().analyticsUser = std::move(userId); }

}  // namespace engine
