/*
 * Reads the services settings from JSON and reports a bad value by its dotted key. Parse demands
 * the ad units, video ids and leaderboard id; the retry, player and simulation values start from
 * the struct defaults and change only where a key is present. Get parses the file on first use
 * into the slot that Current owns. Set fills the same slot, so calling it first keeps Get from
 * opening the file.
 */
#include "services/ServicesConfig.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <limits>
#include <memory>
#include <type_traits>

#include "engine/resource/Resources.h"

namespace og {

namespace {
constexpr const char* kConfigFile = "Config/services.json";

// The value at `key` of `object`, which `where` names in errors.
template <class T>
T Required(const nlohmann::json& object, const std::string& where, const char* key) {
    // Joins section and key for the message: "adUnits.ios" and "banner" give "adUnits.ios.banner",
    // while an empty section gives just the key.
    const std::string name = where.empty() ? key : where + "." + key;
    if (!object.is_object() || !object.contains(key))
        throw ServicesConfigError("services settings lack \"" + name + "\"");
    // Turns the JSON library's type error into ServicesConfigError, so callers have one exception
    // type to catch.
    try {
        return object.at(key).get<T>();
    } catch (const nlohmann::json::exception&) {
        throw ServicesConfigError("services settings: \"" + name + "\" has the wrong kind of value");
    }
}

// The value at `key` when present, else `fallback`.
template <class T>
T Optional(const nlohmann::json& object, const std::string& where, const char* key, T fallback) {
    // The fallback covers only an absent key. A present value of the wrong kind, such as text for
    // a number, still throws.
    return object.is_object() && object.contains(key) ? Required<T>(object, where, key) : fallback;
}

// A count or a duration: 0 or above, and a count a whole number that fits.
template <class T>
T NonNegative(const nlohmann::json& object, const std::string& where, const char* key, T fallback) {
    const T value = Optional(object, where, key, fallback);
    bool bad = value < T{};
    if constexpr (std::is_integral_v<T>) {
        // The converted value cannot show what conversion lost: 2.5 becomes 2, and 4294967297 can
        // become 1 in a 32-bit int. The JSON value itself is therefore tested for being whole and
        // within T's range.
        if (object.contains(key)) {
            const nlohmann::json& v = object.at(key);
            bad = bad || !v.is_number_integer() || v.get<long long>() > std::numeric_limits<T>::max();
        }
    }
    if (bad) throw ServicesConfigError("services settings: \"" + where + "." + key + "\" must be a number 0 or above");
    return value;
}

// An optional section; absent reads as empty, so every value in it takes its default.
const nlohmann::json& Section(const nlohmann::json& object, const std::string& where, const char* key) {
    // Static because the function returns a reference, which must stay valid after the call.
    static const nlohmann::json empty = nlohmann::json::object();
    if (!object.is_object() || !object.contains(key)) return empty;
    if (!object.at(key).is_object())
        throw ServicesConfigError("services settings: \"" + where + "\" must be an object");
    return object.at(key);
}

AdUnitIds ReadAdUnits(const nlohmann::json& units, const char* key) {
    const std::string where = std::string("adUnits.") + key;
    // Required returns a copy; binding it to a const reference keeps that copy alive until the
    // function ends.
    const nlohmann::json& ids = Required<nlohmann::json>(units, "adUnits", key);
    return {Required<std::string>(ids, where, "banner"), Required<std::string>(ids, where, "interstitial"),
            Required<std::string>(ids, where, "rewarded")};
}

engine::AdNetworkSimulation ReadNetwork(const nlohmann::json& simulation, const char* key) {
    const std::string where = std::string("simulation.") + key;
    const nlohmann::json& n = Section(simulation, where, key);
    engine::AdNetworkSimulation network;
    network.fill = Optional(n, where, "fill", network.fill);
    network.loadLatencySeconds = NonNegative(n, where, "loadLatencySeconds", network.loadLatencySeconds);
    network.failedLoads = NonNegative(n, where, "failedLoads", network.failedLoads);
    network.failedShows = NonNegative(n, where, "failedShows", network.failedShows);
    return network;
}

// Takes the present defaults by value and returns them with the file's values laid over, so
// interstitial and rewarded ads can have different defaults.
engine::AdDisplay ReadDisplay(const nlohmann::json& simulation, const char* key, engine::AdDisplay display) {
    const std::string where = std::string("simulation.") + key;
    const nlohmann::json& d = Section(simulation, where, key);
    display.countdownSeconds = NonNegative(d, where, "countdownSeconds", display.countdownSeconds);
    display.closeAfterSeconds = NonNegative(d, where, "closeAfterSeconds", display.closeAfterSeconds);
    return display;
}

// A null pointer means nothing has been loaded or set yet, which is what Get tests.
std::unique_ptr<ServicesConfig>& Current() {
    static std::unique_ptr<ServicesConfig> config;
    return config;
}
}  // namespace

ServicesConfig ServicesConfig::Parse(const nlohmann::json& json) {
    ServicesConfig c;
    const nlohmann::json& units = Required<nlohmann::json>(json, "", "adUnits");
    c.android = ReadAdUnits(units, "android");
    c.ios = ReadAdUnits(units, "ios");
    const nlohmann::json& video = Required<nlohmann::json>(json, "", "videoNetwork");
    c.videoAndroidGameId = Required<std::string>(video, "videoNetwork", "androidGameId");
    c.videoIosGameId = Required<std::string>(video, "videoNetwork", "iosGameId");
    c.leaderboardId = Required<std::string>(json, "", "leaderboardId");

    const nlohmann::json& retry = Section(json, "loadRetry", "loadRetry");
    c.loadRetryFirstDelay = Optional(retry, "loadRetry", "firstDelaySeconds", c.loadRetryFirstDelay);
    c.loadRetryMaxDelay = Optional(retry, "loadRetry", "maxDelaySeconds", c.loadRetryMaxDelay);
    // Checked after the defaults are filled in, so setting one key can break the pair:
    // firstDelaySeconds 90 alone fails against the default maximum of 60. A first delay of 0 is
    // refused because doubling it, as RetryBackoff does, would leave it at 0.
    if (c.loadRetryFirstDelay <= 0.0f || c.loadRetryMaxDelay < c.loadRetryFirstDelay)
        throw ServicesConfigError("services settings: loadRetry needs 0 < firstDelaySeconds <= maxDelaySeconds");

    // A reference into c, so the values written through it are part of the returned config.
    engine::ServiceSettings& s = c.services;
    const nlohmann::json& player = Section(json, "player", "player");
    s.player.id = Optional(player, "player", "id", s.player.id);
    s.player.name = Optional(player, "player", "name", s.player.name);
    const nlohmann::json& simulation = Section(json, "simulation", "simulation");
    s.ads.mobileAds = ReadNetwork(simulation, "mobileAds");
    s.ads.videoNetwork = ReadNetwork(simulation, "videoNetwork");
    s.ads.interstitial = ReadDisplay(simulation, "interstitial", s.ads.interstitial);
    s.ads.rewarded = ReadDisplay(simulation, "rewarded", s.ads.rewarded);
    s.serviceLatencySeconds = NonNegative(simulation, "simulation", "serviceLatencySeconds", s.serviceLatencySeconds);
    return c;
}

const ServicesConfig& ServicesConfig::Get() {
    if (!Current()) {
        const std::string path = (engine::Resources::root() / kConfigFile).string();
        std::ifstream in(path, std::ios::binary);
        if (!in) throw ServicesConfigError("cannot read " + path);
        nlohmann::json json;
        try {
            json = nlohmann::json::parse(in);
        } catch (const nlohmann::json::parse_error& e) {
            throw ServicesConfigError(path + ": " + e.what());
        }
        // The slot is assigned only after Parse succeeds. A failed read leaves it empty, and the
        // next Get tries the file again.
        Current() = std::make_unique<ServicesConfig>(Parse(json));
    }
    return *Current();
}

// Destroys the config held before, so a reference taken from Get earlier must not be used after
// this call.
void ServicesConfig::Set(ServicesConfig config) { Current() = std::make_unique<ServicesConfig>(std::move(config)); }

}  // namespace og
