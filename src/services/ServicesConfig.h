#pragma once
// The build settings of the outside services (assets/Config/services.json): ad-unit ids,
// the video network's game ids, the leaderboard id, the waits before reloading an ad that failed to load
// and the simulated services' behaviour. Test mode and the test ad units are in the
// "setting" table.

#include <nlohmann/json_fwd.hpp>

#include <stdexcept>
#include <string>

#include "engine/services/PlatformServices.h"

namespace og {

// A settings file that cannot be read or lacks a required key; the message names the key.
class ServicesConfigError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct AdUnitIds {
    std::string banner;
    std::string interstitial;
    std::string rewarded;
};

struct ServicesConfig {
    AdUnitIds android, ios;
    std::string videoAndroidGameId;
    std::string videoIosGameId;
    std::string leaderboardId;
    float loadRetryFirstDelay = 1.0f;  // seconds
    float loadRetryMaxDelay = 60.0f;   // seconds
    // Everything but the file paths, which depend on the data directory.
    engine::ServiceSettings services;

    // Throws ServicesConfigError for a missing key or a value of the wrong kind.
    static ServicesConfig Parse(const nlohmann::json& json);
    // The shipped file, read on first use and kept; throws ServicesConfigError.
    static const ServicesConfig& Get();
    // Replaces what Get returns (tests, other builds).
    static void Set(ServicesConfig config);
};

}  // namespace og
