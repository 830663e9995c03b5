#pragma once
// The analytics layer: each custom event is appended as one JSON line
// {"event": name, "params": {...}, "user": id} to the configured file of the data
// directory, and traced as "analytics". A file that cannot be written loses the event
// with a warning; the game never hears of it.

#include <nlohmann/json_fwd.hpp>

#include <string>
#include <string_view>

namespace engine {

class Analytics {
public:
    using Params = nlohmann::ordered_json;

    // `params` must be an object (null counts as empty).
    static void CustomEvent(std::string_view eventName, const Params& params);
    // The user id written with each later event; empty writes none.
    static void SetUserId(std::string userId);
};

}  // namespace engine
