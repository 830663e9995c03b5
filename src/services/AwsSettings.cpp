/*
 * Reads the online settings from a JSON file, checks them and keeps one shared copy. Get loads the
 * file on first use unless Set has already supplied settings; Load reads it and Parse turns it
 * into an AwsSettings. Whatever is missing or malformed ends in an AwsSettingsError, so no
 * half-filled settings are returned.
 */
#include "services/AwsSettings.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <memory>

#include "engine/app/Application.h"
#include "engine/resource/Resources.h"

namespace og {

namespace {
constexpr const char* kSettingsFile = "Config/online.json";
constexpr const char* kCloudKeys[] = {"region", "identityPoolId", "cognitoEndpoint", "dynamoDbEndpoint",
                                      "houseAdsBucketUrl"};

std::unique_ptr<AwsSettings>& Current() {
    static std::unique_ptr<AwsSettings> settings;
    return settings;
}

// Refuses an empty text like a missing one, so callers may rely on at least one character.
std::string Text(const nlohmann::json& json, const char* key) {
    if (!json.is_object() || !json.contains(key) || !json.at(key).is_string() ||
        json.at(key).get<std::string>().empty())
        throw AwsSettingsError(std::string("online settings need a text \"") + key + "\"");
    return json.at(key).get<std::string>();
}

std::string Address(const nlohmann::json& json, const char* key, bool endsInSlash) {
    std::string url = Text(json, key);
    if (!engine::Application::IsWebUrl(url))
        throw AwsSettingsError(std::string("online settings: \"") + key + "\" is not an http or https address");
    // Callers append a name straight to these addresses, so without the final "/" the two would
    // run together. back() is valid because Text has refused an empty string.
    if (endsInSlash && url.back() != '/')
        throw AwsSettingsError(std::string("online settings: \"") + key + "\" must end in \"/\"");
    return url;
}
}  // namespace

AwsSettings AwsSettings::Parse(const nlohmann::json& json) {
    AwsSettings s;
    s.apiBaseUrl = Address(json, "apiBaseUrl", true);
    // The cloud keys come all together or not at all: without them there are no house ads.
    const bool anyCloudKey =
        std::any_of(std::begin(kCloudKeys), std::end(kCloudKeys), [&](const char* key) { return json.contains(key); });
    // One cloud key is enough to require the rest: a file with just "region" fails at
    // "identityPoolId".
    if (!anyCloudKey) return s;
    s.region = Text(json, "region");
    s.identityPoolId = Text(json, "identityPoolId");
    s.cognitoEndpoint = Address(json, "cognitoEndpoint", false);
    s.dynamoDbEndpoint = Address(json, "dynamoDbEndpoint", false);
    s.houseAdsBucketUrl = Address(json, "houseAdsBucketUrl", true);
    return s;
}

// Leaves the cloud keys out together, because Parse would refuse them if they were written empty.
nlohmann::json AwsSettings::ToJson() const {
    nlohmann::json json{{"apiBaseUrl", apiBaseUrl}};
    if (!hasCloud()) return json;
    json["region"] = region;
    json["identityPoolId"] = identityPoolId;
    json["cognitoEndpoint"] = cognitoEndpoint;
    json["dynamoDbEndpoint"] = dynamoDbEndpoint;
    json["houseAdsBucketUrl"] = houseAdsBucketUrl;
    return json;
}

AwsSettings AwsSettings::Load(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw AwsSettingsError("cannot read " + path);
    const nlohmann::json json = nlohmann::json::parse(in, nullptr, false);
    if (json.is_discarded()) throw AwsSettingsError(path + " is not JSON");
    try {
        return Parse(json);
    } catch (const AwsSettingsError& e) {
        // Thrown again with the path in front, since Parse knows the key at fault but not the
        // file.
        throw AwsSettingsError(path + ": " + e.what());
    }
}

const AwsSettings& AwsSettings::Get() {
    // If Load throws, nothing has been stored, so the next call tries the file again.
    if (!Current())
        Current() = std::make_unique<AwsSettings>(Load((engine::Resources::root() / kSettingsFile).string()));
    return *Current();
}

// Replaces the stored object, so a reference obtained from Get before this call must not be used
// after it.
void AwsSettings::Set(AwsSettings settings) { Current() = std::make_unique<AwsSettings>(std::move(settings)); }

}  // namespace og
