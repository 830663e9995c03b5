/*
 * Turns a RecordedDevice into the text settings of a recording's header and back. WriteDevice
 * appends one pair per setting, and ReadDevice walks the pairs in the order they stand, so the two
 * must agree on each key and on the spelling of its values. A bad value or an unknown key ends in
 * std::invalid_argument. ReadDevice fills its target as it goes, so a throw leaves the settings
 * read before it in place.
 */
#include "app/RecordedDevice.h"

#include <nlohmann/json.hpp>

#include <array>
#include <cstdio>
#include <stdexcept>
#include <utility>

#include "engine/net/UrlEncoding.h"

namespace og {

namespace {
// Used in both directions, so a written name reads back as the same language. WriteDevice adds no
// pair for a language that has no row here.
constexpr std::array<std::pair<engine::SystemLanguage, const char*>, 5> kLanguages = {{
    {engine::SystemLanguage::English, "english"},
    {engine::SystemLanguage::Korean, "korean"},
    {engine::SystemLanguage::Japanese, "japanese"},
    {engine::SystemLanguage::Chinese, "chinese"},
    {engine::SystemLanguage::Other, "other"},
}};

const char* YesNo(bool on) { return on ? "yes" : "no"; }

// Hands the exception back instead of throwing it, so the throw stands visibly at the caller.
std::invalid_argument Bad(const std::string& key, const std::string& value) {
    return std::invalid_argument("the header's " + key + " is not valid: " + value);
}

bool ReadYesNo(const std::string& key, const std::string& value) {
    if (value != "yes" && value != "no") throw Bad(key, value);
    return value == "yes";
}

const std::string& OneOf(const std::string& key, const std::string& value, std::initializer_list<const char*> allowed) {
    for (const char* a : allowed)
        if (value == a) return value;
    throw Bad(key, value);
}
AwsSettings ReadOnlineSettings(const std::string& key, const std::string& value) {
    // The false turns parse exceptions off: broken JSON comes back as a discarded value and is
    // reported with the raw text. Well-formed JSON with unfit content fails in AwsSettings::Parse
    // instead, whose message is kept.
    const auto json = nlohmann::json::parse(engine::PercentDecode(value), nullptr, false);
    if (json.is_discarded()) throw Bad(key, value);
    try {
        return AwsSettings::Parse(json);
    } catch (const AwsSettingsError& e) {
        throw std::invalid_argument("the header's " + key + " is not valid: " + e.what());
    }
}
}  // namespace

void WriteDevice(const RecordedDevice& d, engine::RecordingHeader& header) {
    auto& s = header.settings;
    s.emplace_back("clock", engine::GameClock::FormatUtc(d.clock));
    s.emplace_back("screen", std::to_string(d.screenWidth) + "x" + std::to_string(d.screenHeight));
    // The empty aspect needs a word of its own, as a pair must hold one; ReadDevice turns
    // "default" back into the empty string.
    s.emplace_back("aspect", d.aspect.empty() ? "default" : d.aspect);
    s.emplace_back("auto-aspect", YesNo(d.autoAspect));
    for (const auto& [language, name] : kLanguages)
        if (language == d.language) s.emplace_back("language", name);
    s.emplace_back("offline", YesNo(d.offline));
    s.emplace_back("ads", d.ads);
    s.emplace_back("ad-user", d.adUser);
    s.emplace_back("signin", d.signIn);
    // The dumped JSON can hold spaces inside its strings, so it is encoded to stay a single word.
    // Without own settings the key is left out.
    if (d.onlineSettings) s.emplace_back("online-settings", engine::PercentEncode(d.onlineSettings->ToJson().dump()));
}

void ReadDevice(const engine::RecordingHeader& header, RecordedDevice& d) {
    for (const auto& [key, value] : header.settings) {
        if (key == "clock") {
            const auto at = engine::GameClock::ParseUtc(value);
            if (!at) throw Bad(key, value);
            d.clock = *at;
        } else if (key == "screen") {
            char rest = 0;
            // The extra %c catches text after the height: "1280x720" fills two fields and passes,
            // "1280x720p" fills three and is refused.
            if (std::sscanf(value.c_str(), "%dx%d%c", &d.screenWidth, &d.screenHeight, &rest) != 2 ||
                d.screenWidth <= 0 || d.screenHeight <= 0)
                throw Bad(key, value);
        } else if (key == "aspect") {
            d.aspect = value == "default" ? std::string() : value;
        } else if (key == "auto-aspect") {
            d.autoAspect = ReadYesNo(key, value);
        } else if (key == "language") {
            bool known = false;
            for (const auto& [language, name] : kLanguages)
                if (value == name) d.language = language, known = true;
            if (!known) throw Bad(key, value);
        } else if (key == "offline") {
            d.offline = ReadYesNo(key, value);
        } else if (key == "ads") {
            d.ads = OneOf(key, value, {"fill", "nofill"});
        } else if (key == "ad-user") {
            d.adUser = OneOf(key, value, {"watch", "close-early"});
        } else if (key == "signin") {
            d.signIn = OneOf(key, value, {"accept", "decline"});
        } else if (key == "online-settings") {
            d.onlineSettings = ReadOnlineSettings(key, value);
        } else {
            throw std::invalid_argument("the header holds an unknown setting: " + key);
        }
    }
}

}  // namespace og
