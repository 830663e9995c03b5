// The online settings: the web API always, the cloud keys all together or not at all.

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>

#include "services/AwsSettings.h"

namespace og {
namespace {

using nlohmann::json;

// Holds the online settings to two accepted forms, the web API address alone or that address with
// the whole set of cloud keys. kCloud is the complete object: the accepting tests parse it as it
// stands, and Without copies it and drops one key for the refused cases. Parse reports a refusal
// by throwing AwsSettingsError, and ToJson has to give back what Parse was given.
const json kCloud{{"apiBaseUrl", "https://api.example.com/"},
                  {"region", "ap-northeast-2"},
                  {"identityPoolId", "ap-northeast-2:pool"},
                  {"cognitoEndpoint", "https://cognito.example.com/"},
                  {"dynamoDbEndpoint", "https://dynamodb.example.com/"},
                  {"houseAdsBucketUrl", "https://bucket.example.com/"}};

TEST(AwsSettingsTest, TheWebApiAloneConfiguresNoCloud) {
    const AwsSettings s = AwsSettings::Parse({{"apiBaseUrl", "https://api.example.com/"}});
    EXPECT_FALSE(s.hasCloud());
    EXPECT_EQ(s.apiBaseUrl, "https://api.example.com/");
    EXPECT_TRUE(s.region.empty() && s.cognitoEndpoint.empty() && s.houseAdsBucketUrl.empty());
}

TEST(AwsSettingsTest, EveryCloudKeyConfiguresTheCloud) {
    const AwsSettings s = AwsSettings::Parse(kCloud);
    EXPECT_TRUE(s.hasCloud());
    EXPECT_EQ(s.identityPoolId, "ap-northeast-2:pool");
    EXPECT_EQ(s.houseAdsBucketUrl, "https://bucket.example.com/");
}

// What a recording's header keeps: written out, read back, the same settings.
TEST(AwsSettingsTest, WriteOutWhatParseReads) {
    // The second object covers the short form: ToJson must leave the cloud keys out, since writing
    // them as empty strings would make the objects differ.
    for (const json& settings : {kCloud, json{{"apiBaseUrl", "https://api.example.com/"}}})
        EXPECT_EQ(AwsSettings::Parse(settings).ToJson(), settings);
}

struct Broken {
    json settings;
    std::string message;
};

class BrokenAwsSettingsTest : public ::testing::TestWithParam<Broken> {};

TEST_P(BrokenAwsSettingsTest, AreRefusedNamingTheKey) {
    try {
        AwsSettings::Parse(GetParam().settings);
        FAIL() << "accepted " << GetParam().settings.dump();
    } catch (const AwsSettingsError& e) {
        // The whole text is compared, so a change of wording in Parse needs the same change in the
        // cases below.
        EXPECT_EQ(std::string(e.what()), GetParam().message);
    }
}

json Without(const char* key) {
    json settings = kCloud;
    settings.erase(key);
    return settings;
}

// In the second case a single cloud key is enough to demand the others. Four are absent there, and
// the error names region.
INSTANTIATE_TEST_SUITE_P(
    Cases, BrokenAwsSettingsTest,
    ::testing::Values(Broken{json::object(), "online settings need a text \"apiBaseUrl\""},
                      Broken{{{"apiBaseUrl", "https://api.example.com/"}, {"houseAdsBucketUrl", "https://b/"}},
                             "online settings need a text \"region\""},
                      Broken{Without("identityPoolId"), "online settings need a text \"identityPoolId\""},
                      Broken{Without("houseAdsBucketUrl"), "online settings need a text \"houseAdsBucketUrl\""}));

}  // namespace
}  // namespace og
