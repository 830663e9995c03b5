#pragma once
// The build settings of the online services (assets/Config/online.json): the game's web API,
// the anonymous identity pool, the house-ads database and bucket. Endpoints are settings so
// a test can point them at a local emulator.

#include <nlohmann/json_fwd.hpp>

#include <stdexcept>
#include <string>

namespace og {

class AwsSettingsError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct AwsSettings {
    std::string apiBaseUrl;  // ends in "/"
    std::string region;
    std::string identityPoolId;
    std::string cognitoEndpoint;
    std::string dynamoDbEndpoint;
    std::string houseAdsBucketUrl;  // ends in "/"

    // Whether a cloud is configured: the cloud keys (region to houseAdsBucketUrl) are all set
    // or, without house ads, all left out.
    bool hasCloud() const { return !identityPoolId.empty(); }

    // Throws AwsSettingsError naming a missing or empty key, or an address that is not http(s).
    // Leaving out every cloud key is no error.
    static AwsSettings Parse(const nlohmann::json& json);
    // What Parse reads back as these settings: the cloud keys only when there is a cloud.
    nlohmann::json ToJson() const;
    // Reads and parses a settings file; throws AwsSettingsError naming the file and the problem.
    static AwsSettings Load(const std::string& path);
    // The shipped file, read on first use and kept; throws AwsSettingsError.
    static const AwsSettings& Get();
    // Replaces what Get returns (tests, other builds).
    static void Set(AwsSettings settings);
};

}  // namespace og
