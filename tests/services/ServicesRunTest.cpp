// The services in the headless game binary: the ads start with the game, --offline and
// --ads nofill make loads fail as they would on a phone, the rewarded retry waits grow, and
// the service options are checked and applied.

#include <CLI/CLI.hpp>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fcntl.h>

#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "app/ServiceOptions.h"
#include "engine/runtime/Runtime.h"
#include "engine/services/PlatformServices.h"
#include "support/Process.h"
#include "support/TempDir.h"

namespace og {
namespace {

using nlohmann::json;

// Runs the game binary as a child process and checks what its services did from the trace it
// leaves behind. AdLines starts a headless run with a fixed seed, keeps the "ad" lines of the
// trace, and Results narrows those to one call and one ad kind in trace order. Trace and data go
// to the fixture's temporary directory. The bad-option test looks only at the exit code and
// stderr. The last test starts no process: it parses the options in memory and reads the settings
// they produce.
class ServicesRunTest : public ::testing::Test {
protected:
    // The "ad" lines of a headless run with `extra` options.
    std::vector<json> AdLines(std::vector<std::string> extra, int frames) {
        std::vector<std::string> args{"--headless", "--frames",      std::to_string(frames), "--seed",    "3",
                                      "--trace",    Path("t.jsonl"), "--data-dir",           Path("data")};
        // The caller's options follow the common ones, so a test names just what differs from a
        // plain run.
        args.insert(args.end(), extra.begin(), extra.end());
        const auto r = test::RunProcess(ORBITGUARD_BINARY, args, dir.path());
        // EXPECT rather than ASSERT, because gtest's ASSERT macros need a void function and this
        // one returns the lines.
        EXPECT_EQ(r.exitCode, 0) << r.err;
        std::vector<json> lines;
        std::istringstream in(test::ReadFile(Path("t.jsonl")));
        for (std::string line; std::getline(in, line);) {
            // A trace line that is not valid JSON throws here and fails the test, so a damaged
            // trace cannot pass as one without ads.
            json j = json::parse(line);
            if (j["k"] == "ad") lines.push_back(std::move(j));
        }
        return lines;
    }
    std::string Path(const std::string& name) const { return (dir.path() / name).string(); }
    static std::vector<std::string> Results(const std::vector<json>& lines, const std::string& call,
                                            const std::string& kind) {
        std::vector<std::string> out;
        // Each "ad" line must carry "call"; "kind" is read only when the call matches. The order
        // of the trace is kept, so front() of the result is the earliest outcome.
        for (const json& l : lines)
            if (l["call"] == call && l["kind"] == kind) out.push_back(l["result"]);
        return out;
    }
    test::TempDir dir;
};

TEST_F(ServicesRunTest, TheAdsStartWithTheGameAndLoad) {
    const auto lines = AdLines({}, 120);
    // Comparing the whole list also catches a second initialize, not just a missing one.
    EXPECT_EQ(Results(lines, "initialize", "mobile_ads"), std::vector<std::string>{"ok"});
    for (const char* kind : {"banner", "interstitial", "rewarded", "video"}) {
        SCOPED_TRACE(kind);
        // 120 frames are 2 s and a load takes 0.5 s, so each kind has time to finish its load; the
        // list must hold exactly that one result.
        EXPECT_EQ(Results(lines, "load", kind), std::vector<std::string>{"loaded"});
    }
}

TEST_F(ServicesRunTest, NoFillFailsEveryLoad) {
    const auto lines = AdLines({"--ads", "nofill"}, 120);
    for (const char* kind : {"banner", "interstitial", "rewarded", "video"}) {
        SCOPED_TRACE(kind);
        const auto results = Results(lines, "load", kind);
        // front() on an empty vector is undefined, so the test has to stop here if no load was
        // traced.
        ASSERT_FALSE(results.empty());
        // Only the first result is compared, since a failed kind may try again within the run.
        EXPECT_EQ(results.front(), "no_fill");
    }
}

TEST_F(ServicesRunTest, OfflineTheRewardedAdRetriesAfterGrowingWaitsInsteadOfEveryFrame) {
    // 10 s of frames: failures at 0.5, 2.0, 4.5 and 9.0 s (loads take 0.5 s).
    const auto lines = AdLines({"--offline"}, 600);
    std::vector<int> frames;
    for (const json& l : lines)
        if (l["call"] == "load" && l["kind"] == "rewarded") {
            EXPECT_EQ(l["result"], "network_error");
            frames.push_back(l["f"]);
        }
    // Must be an ASSERT, because the loop below reads up to frames[3]. A retry on every frame
    // would give far more than four failures.
    ASSERT_EQ(frames.size(), 4u);
    // Each gap is the wait plus the 0.5 s load at 60 frames a second: 1 + 0.5 s is 90 frames, 2 +
    // 0.5 s is 150, 4 + 0.5 s is 270. The next would need 8.5 s more after 9.0 s, past the end of
    // the run.
    const int expectedGaps[] = {90, 150, 270};
    for (size_t i = 0; i < 3; ++i) EXPECT_NEAR(frames[i + 1] - frames[i], expectedGaps[i], 2) << i;
}

TEST_F(ServicesRunTest, BadServiceOptionValuesAreUsageErrors) {
    for (const std::vector<std::string>& bad :
         {std::vector<std::string>{"--ads", "sometimes"}, std::vector<std::string>{"--ad-user", "sleep"},
          std::vector<std::string>{"--signin", "maybe"}}) {
        SCOPED_TRACE(bad[0]);
        std::vector<std::string> args{"--headless", "--frames", "1", "--data-dir", Path("data")};
        args.insert(args.end(), bad.begin(), bad.end());
        const auto r = test::RunProcess(ORBITGUARD_BINARY, args, dir.path());
        // The message must name the option at fault, so exit code 2 for some other reason does not
        // satisfy the test.
        EXPECT_EQ(r.exitCode, 2);
        EXPECT_NE(r.err.find(bad[0]), std::string::npos) << r.err;
    }
}

TEST_F(ServicesRunTest, TheOptionsReachTheServiceSettings) {
    struct Case {
        std::vector<std::string> args;
        // Passed straight to ConfigureServices; it decides whether a missing --signin means an
        // automatic answer or a question to the player.
        bool playerAtWindow;
        bool fill;
        engine::AdViewer viewer;
        // Empty means that no answer is fixed in advance.
        std::optional<engine::SignInAnswer> answer;
    };
    const Case cases[] = {
        {{}, false, true, engine::AdViewer::Watch, engine::SignInAnswer::Accept},
        {{"--ads", "nofill", "--ad-user", "close-early", "--signin", "decline"},
         false,
         false,
         engine::AdViewer::CloseEarly,
         engine::SignInAnswer::Decline},
        // A window asks the player unless the answer was given.
        {{}, true, true, engine::AdViewer::Watch, std::nullopt},
        {{"--signin", "accept"}, true, true, engine::AdViewer::Watch, engine::SignInAnswer::Accept},
        {{"--signin", "decline"}, true, true, engine::AdViewer::Watch, engine::SignInAnswer::Decline},
    };
    for (const Case& c : cases) {
        engine::Runtime runtime;  // owns the services the options configure
        CLI::App app;
        ServiceOptions options;
        AddServiceOptions(app, options);
        // For example {"--signin", "accept"} is handed over as {"accept", "--signin"}.
        std::vector<std::string> argv(c.args.rbegin(), c.args.rend());  // CLI11 takes them reversed
        app.parse(argv);
        ConfigureServices(options, dir.path() / "data" / "prefs.sqlite", c.playerAtWindow);
        const engine::ServiceSettings& s = engine::PlatformServices::settings();
        // One --ads value has to reach both the mobile ads and the video network.
        EXPECT_EQ(s.ads.mobileAds.fill, c.fill);
        EXPECT_EQ(s.ads.videoNetwork.fill, c.fill);
        EXPECT_EQ(s.ads.viewer, c.viewer);
        EXPECT_EQ(s.signInAnswer, c.answer);
        // Only the path of the preferences file is passed in, so the analytics file has to be
        // placed in that file's folder.
        EXPECT_EQ(s.analyticsPath, dir.path() / "data" / "analytics.jsonl");
        EXPECT_NE(engine::PlatformServices::leaderboardStore(), nullptr);
    }
}

}  // namespace
}  // namespace og
