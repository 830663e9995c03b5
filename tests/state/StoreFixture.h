#pragma once
// A throwaway preference store made current for one test, and the players' records over
// small fixture tables with every outside call noted.

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "engine/runtime/Runtime.h"
#include "engine/store/PreferenceStore.h"
#include "state/GameInfo.h"
#include "support/FixtureRecordTables.h"
#include "support/TempDir.h"

namespace og::test {

class StoreFixture : public ::testing::Test {
protected:
    StoreFixture() { runtime.SetPreferences(&store); }

    engine::Runtime runtime;  // the records save to its store and draw from its random source
    TempDir dir;
    engine::PreferenceStore store{dir.path() / "prefs.sqlite"};
};

// What the records asked of the rest of the game, in order.
struct OutsideCalls {
    std::vector<EventMsg> posts;
    std::vector<std::string> calls;  // "transToPlay", "interstitial", "score 120", "consume buy 3"
    std::vector<VoidCallback> pendingAds;
    bool adsPresent = true;
    std::chrono::system_clock::time_point now{std::chrono::hours(24 * 365 * 50)};

    std::vector<GameEventType> PostedTypes() const {
        std::vector<GameEventType> types;
        for (const EventMsg& m : posts) types.push_back(m._evtType);
        return types;
    }

    GameInfoLinks Links() {
        GameInfoLinks links;
        links.post = [this](EventMsg msg) { posts.push_back(std::move(msg)); };
        links.transToPlay = [this] { calls.push_back("transToPlay"); };
        if (adsPresent) {
            links.showInterstitial = [this](VoidCallback done) {
                calls.push_back("interstitial");
                pendingAds.push_back(std::move(done));
            };
        }
        links.reportScore = [this](int score) { calls.push_back("score " + std::to_string(score)); };
        links.consumeMoney = [this](std::string_view kind, int owned) {
            calls.push_back("consume " + std::string(kind) + " " + std::to_string(owned));
        };
        links.utcNow = [this] { return now; };
        return links;
    }
};

class GameInfoFixture : public StoreFixture {
protected:
    GameInfoFixture() { runtime.random().Seed(7); }

    // A GameInfo after start-up on what the store holds now.
    std::unique_ptr<GameInfo> Start() {
        auto info = std::make_unique<GameInfo>(tables, outside.Links());
        info->FirstSetting();
        outside.posts.clear();
        outside.calls.clear();
        return info;
    }

    FixtureRecordTables tables;
    OutsideCalls outside;
};

}  // namespace og::test
