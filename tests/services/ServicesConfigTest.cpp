// The shipped services settings and the errors of a broken settings file.

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>

#include "services/ServicesConfig.h"

namespace og {
namespace {

using nlohmann::json;

// Checks how services settings are read: the shipped file through Get, and objects built here
// through Parse. Minimal returns the smallest object the tests expect to be accepted, without the
// optional sections. The other tests start from a fresh copy and add, change or erase a value, so
// a refusal can be put down to that one edit.
json Minimal() {
    const json units = {{"banner", "b"}, {"interstitial", "i"}, {"rewarded", "r"}};
    return {{"adUnits", {{"android", units}, {"ios", units}}},
            {"videoNetwork", {{"androidGameId", "a"}, {"iosGameId", "i"}}},
            {"leaderboardId", "board"}};
}

TEST(ServicesConfigTest, TheShippedFileHasEveryIdAndTheRetryDelays) {
    const ServicesConfig& c = ServicesConfig::Get();
    for (const AdUnitIds* ids : {&c.android, &c.ios}) {
        EXPECT_FALSE(ids->banner.empty());
        EXPECT_FALSE(ids->interstitial.empty());
        EXPECT_FALSE(ids->rewarded.empty());
    }
    EXPECT_FALSE(c.videoAndroidGameId.empty());
    EXPECT_FALSE(c.leaderboardId.empty());
    EXPECT_EQ(c.loadRetryFirstDelay, 1.0f);
    EXPECT_EQ(c.loadRetryMaxDelay, 60.0f);
    EXPECT_GT(c.services.ads.rewarded.countdownSeconds, 0.0f);
}

TEST(ServicesConfigTest, OptionalSectionsTakeTheirDefaultsAndGivenValuesWin) {
    json j = Minimal();
    ServicesConfig defaults = ServicesConfig::Parse(j);
    // Comparing with a default-built simulation instead of a number keeps this test valid when the
    // engine's default changes.
    EXPECT_EQ(defaults.services.ads.mobileAds.loadLatencySeconds, engine::AdNetworkSimulation{}.loadLatencySeconds);
    EXPECT_EQ(defaults.leaderboardId, "board");
    j["simulation"] = {{"mobileAds", {{"fill", false}, {"failedLoads", 3}}},
                       {"rewarded", {{"countdownSeconds", 7.5}}},
                       {"serviceLatencySeconds", 0.5}};
    j["player"] = {{"name", "Ace"}};
    const ServicesConfig c = ServicesConfig::Parse(j);
    EXPECT_FALSE(c.services.ads.mobileAds.fill);
    EXPECT_EQ(c.services.ads.mobileAds.failedLoads, 3);
    // The two ad networks are set apart from each other: turning off fill for mobileAds must not
    // touch videoNetwork, which the file leaves out.
    EXPECT_TRUE(c.services.ads.videoNetwork.fill);
    EXPECT_EQ(c.services.ads.rewarded.countdownSeconds, 7.5f);
    EXPECT_EQ(c.services.serviceLatencySeconds, 0.5f);
    EXPECT_EQ(c.services.player.name, "Ace");
    // The player section gives only a name, so the id keeps its default: values are filled in key
    // by key, not by whole section.
    EXPECT_EQ(c.services.player.id, engine::PlayerProfile{}.id);
}

TEST(ServicesConfigTest, AMissingOrWrongValueNamesItsKey) {
    struct Case {
        json file;
        const char* key;
    };
    json noBanner = Minimal();
    noBanner["adUnits"]["ios"].erase("banner");
    json wrongKind = Minimal();
    wrongKind["leaderboardId"] = 7;
    json badLatency = Minimal();
    badLatency["simulation"] = {{"videoNetwork", {{"loadLatencySeconds", "slow"}}}};
    json badRetry = Minimal();
    // Zero is refused as a first delay. The expected text names the section loadRetry, not the
    // single key.
    badRetry["loadRetry"] = {{"firstDelaySeconds", 0}};
    json negative = Minimal();
    negative["simulation"] = {{"interstitial", {{"closeAfterSeconds", -1}}}};
    json tooLarge = Minimal();
    // This does not fit in 32 bits. Cut down to them it would become 705032704, which looks like a
    // valid count, so it has to be refused and not shortened.
    tooLarge["simulation"] = {{"mobileAds", {{"failedLoads", 5000000000LL}}}};
    json notASection = Minimal();
    notASection["simulation"] = {{"rewarded", 15}};
    // Each key is the full dotted path from the root, so the same name in two sections can be told
    // apart. The last case is not an object at all and must fail on adUnits.
    const Case cases[] = {{noBanner, "adUnits.ios.banner"},
                          {wrongKind, "leaderboardId"},
                          {badLatency, "simulation.videoNetwork.loadLatencySeconds"},
                          {badRetry, "loadRetry"},
                          {negative, "simulation.interstitial.closeAfterSeconds"},
                          {tooLarge, "simulation.mobileAds.failedLoads"},
                          {notASection, "simulation.rewarded"},
                          {json::array(), "adUnits"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        try {
            ServicesConfig::Parse(c.file);
            // Unlike FAIL, this does not leave the test, so the remaining cases still run; the
            // trace above tells which key was at fault.
            ADD_FAILURE() << "no error";
        } catch (const ServicesConfigError& e) {
            // Only the key has to appear in the message, so the rest of the wording can change
            // freely.
            EXPECT_NE(std::string(e.what()).find(c.key), std::string::npos) << e.what();
        }
    }
}

}  // namespace
}  // namespace og
