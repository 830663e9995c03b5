// Runs that are a pure function of their seed, input, clock and web replies, through the
// binary: an online bot run against a local cloud (python's stand-in for Cognito and
// DynamoDB, its file route for the bucket) gives the same trace twice and replays byte for
// byte with every address closed; a headless run under a time-accelerating wrapper writes
// what it writes without; a window run paused past the ad rule's 300 s shows the
// interstitial, and so does its headless replay.

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "support/HttpTestServer.h"
#include "support/JsonLines.h"
#include "support/LocalServer.h"
#include "support/LoopbackSettingsFile.h"
#include "support/Process.h"
#include "support/TempDir.h"
#include "support/TwoPixelGif.h"

namespace og {
namespace {

using nlohmann::json;

std::vector<json> TraceOf(const std::filesystem::path& path, std::string_view kind) {
    return test::OfKind(test::ReadJsonLines(path), kind);
}

// faketime preloads its library ahead of the sanitizer runtime of an ASan build, which then
// refuses to start unless told the order is fine.
std::string FindFaketime() {
    const std::string faketime = test::FindProgram("faketime");
    if (faketime.empty()) return faketime;
    const char* old = std::getenv("ASAN_OPTIONS");
    const std::string options = std::string(old ? old : "") + (old && *old ? ":" : "") + "verify_asan_link_order=0";
    setenv("ASAN_OPTIONS", options.c_str(), 1);
    return faketime;
}

class ReplayRunTest : public ::testing::Test {
protected:
    std::string Path(const std::string& name) const { return (dir.path() / name).string(); }
    // A run into a fresh data directory, always at the same path, as byte-equal traces need;
    // `program` may be a wrapper whose arguments start `args`.
    test::ProcessResult FreshRun(std::vector<std::string> args, const std::string& program = ORBITGUARD_BINARY) const {
        std::filesystem::remove_all(Path("data"));
        args.insert(args.end(), {"--data-dir", Path("data")});
        return test::RunProcess(program, args, dir.path());
    }
    test::TempDir dir;
};

// The local cloud: the group record lists this app ("game") and one other, whose record
// points at a GIF the server hands out from a file.
class OnlineReplayRunTest : public ReplayRunTest {
protected:
    void SetUp() override {
        std::ofstream(Path("ad.gif"), std::ios::binary) << test::MakeTwoPixelGif();
        const json items{
            {"HouseAdsGrp/list", {{"Id", {{"S", "list"}}}, {"Apps", {{"L", {{{"S", "game"}}, {{"S", "comet"}}}}}}}},
            {"HouseAds/comet",
             {{"Id", {{"S", "comet"}}},
              {"AosUrl", {{"S", "https://play.example/comet"}}},
              {"IosUrl", {{"S", "https://apps.example/comet"}}},
              {"GifPath", {{"S", "ad.gif"}}}}}};
        std::ofstream(Path("items.json")) << items.dump();
        server.emplace(Path("items.json"));
        if (!server->ready()) GTEST_SKIP() << "python3 is needed for the local web server";
        const json settings{{"apiBaseUrl", server->url("/api/")},
                            {"region", "local"},
                            {"identityPoolId", "local:test"},
                            {"cognitoEndpoint", server->url("/cloud")},
                            {"dynamoDbEndpoint", server->url("/cloud")},
                            {"houseAdsBucketUrl", server->url("/files/")}};
        std::ofstream(Path("online.json")) << settings.dump(2);
    }
    std::vector<std::string> BotRun(const std::string& trace) const {
        return {"--bot",   "--seed",   "5", "--frames", "1500", "--online-settings", Path("online.json"),
                "--trace", Path(trace)};
    }
    std::optional<test::HttpTestServer> server;
};

TEST_F(OnlineReplayRunTest, ARecordedOnlineBotRunReplaysByteForByteWithTheNetworkUnreachable) {
    std::vector<std::string> record = BotRun("live.jsonl");
    record.insert(record.end(), {"--record", Path("bot.rec")});
    const auto live = FreshRun(record);
    ASSERT_EQ(live.exitCode, 0) << live.err;
    const size_t requests = server->requests().size();
    EXPECT_GE(requests, 5u) << "two Cognito calls, two records and the GIF";
    // The house ad came through: the other app's record, its GIF decoded and shown.
    const auto ads = TraceOf(Path("live.jsonl"), "house_ad");
    ASSERT_GE(ads.size(), 2u) << test::ReadFile(Path("live.jsonl"));
    EXPECT_EQ(ads[0].at("event"), "loaded");
    EXPECT_EQ(ads[0].at("app"), "comet");
    EXPECT_EQ(ads[1].at("event"), "shown");
    EXPECT_EQ(ads[1].at("app"), "comet") << "the group's key other than this app's";
    EXPECT_EQ(TraceOf(Path("live.jsonl"), "gif").at(0).at("frames"), 2);

    // The server is gone: anything the replay sent would fail and show in its trace. The
    // addresses stay those of the recording, as the trace names them.
    server.reset();
    const auto replay = FreshRun(
        {"--replay", Path("bot.rec"), "--online-settings", Path("online.json"), "--trace", Path("replay.jsonl")});
    ASSERT_EQ(replay.exitCode, 0) << replay.err;
    EXPECT_EQ(test::ReadFile(Path("replay.jsonl")), test::ReadFile(Path("live.jsonl")));
}

// "wait net" holds the script until the house ad's whole chain has answered; the banner's
// tap then writes the link it would open instead of starting a program.
TEST_F(OnlineReplayRunTest, AScriptWaitsForTheNetworkAndATapOnTheBannerOnlyTracesItsLink) {
    std::ofstream(Path("s.script")) << "wait 5\nwait net\nclick HouseAdsBt\nwait 2\n";
    const auto run =
        FreshRun({"--script", Path("s.script"), "--online-settings", Path("online.json"), "--trace", Path("t.jsonl")});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const auto gif = TraceOf(Path("t.jsonl"), "gif");
    ASSERT_FALSE(gif.empty()) << "the GIF came before the script went on";
    const auto opened = TraceOf(Path("t.jsonl"), "open_url");
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].at("url"), "https://play.example/comet");
    EXPECT_GT(opened[0].at("f").get<int>(), gif[0].at("f").get<int>());
}

TEST_F(OnlineReplayRunTest, TwoOnlineRunsAgainstTheSameServersWriteTheSameTrace) {
    const auto first = FreshRun(BotRun("first.jsonl"));
    ASSERT_EQ(first.exitCode, 0) << first.err;
    const auto second = FreshRun(BotRun("second.jsonl"));
    ASSERT_EQ(second.exitCode, 0) << second.err;
    EXPECT_FALSE(TraceOf(Path("first.jsonl"), "house_ad").empty());
    EXPECT_EQ(test::ReadFile(Path("second.jsonl")), test::ReadFile(Path("first.jsonl")));
}

TEST_F(ReplayRunTest, AHeadlessRunUnderAFastClockWritesTheSameTrace) {
    const std::string faketime = FindFaketime();
    if (faketime.empty()) GTEST_SKIP() << "faketime is missing (Debian package faketime; scripts/deps.sh installs it)";
    // Online (every address a closed port), so the simulated ads fill: with the wall clock
    // 5000 times faster, a clock read from it would bring interstitials after every stage.
    test::WriteLoopbackSettings(Path("closed.json"));
    const std::vector<std::string> args{
        "--headless", "--bot", "--seed", "3", "--frames", "36000", "--online-settings", Path("closed.json")};
    std::vector<std::string> plain = args;
    plain.insert(plain.end(), {"--trace", Path("plain.jsonl")});
    ASSERT_EQ(FreshRun(plain).exitCode, 0);
    std::vector<std::string> fast{"-f", "+0 x5000", ORBITGUARD_BINARY};
    fast.insert(fast.end(), args.begin(), args.end());
    fast.insert(fast.end(), {"--trace", Path("fast.jsonl")});
    // Only the wall clock runs fast: curl times its limits on the monotonic one, and 5000 times
    // faster they would leave a loaded machine 2 ms to refuse a connection.
    setenv("FAKETIME_DONT_FAKE_MONOTONIC", "1", 1);
    const auto run = FreshRun(fast, faketime);
    unsetenv("FAKETIME_DONT_FAKE_MONOTONIC");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    int stages = 0;
    for (const json& line : TraceOf(Path("plain.jsonl"), "popup_open")) stages += line.at("type") == "GameResultPopup";
    EXPECT_GE(stages, 3) << "enough stages for the ad rule to matter";
    EXPECT_EQ(test::ReadFile(Path("fast.jsonl")), test::ReadFile(Path("plain.jsonl")));
}

// A recording's header keeps the clock and the device: replayed with no option but the
// file, the run is the same.
TEST_F(ReplayRunTest, AReplayNeedsNoOptionRepeated) {
    const auto recorded = FreshRun({"--bot", "--offline", "--seed", "4", "--frames", "3000", "--screen", "1080x2340",
                                    "--lang", "kr", "--ads", "nofill", "--clock", "2030-05-06T07:08:09Z", "--record",
                                    Path("r.rec"), "--trace", Path("live.jsonl")});
    ASSERT_EQ(recorded.exitCode, 0) << recorded.err;
    const std::string header = test::ReadFile(Path("r.rec")).substr(0, test::ReadFile(Path("r.rec")).find('\n'));
    EXPECT_NE(header.find(" clock 2030-05-06T07:08:09Z screen 1080x2340 "), std::string::npos) << header;
    EXPECT_NE(header.find(" language korean offline yes ads nofill "), std::string::npos) << header;
    EXPECT_EQ(TraceOf(Path("live.jsonl"), "camera_fit").at(0).at("screen"), json::array({1080, 2340}));
    const auto replay = FreshRun({"--replay", Path("r.rec"), "--trace", Path("replay.jsonl")});
    ASSERT_EQ(replay.exitCode, 0) << replay.err;
    EXPECT_EQ(test::ReadFile(Path("replay.jsonl")), test::ReadFile(Path("live.jsonl")));
}

// The header keeps the online settings too: the replay needs neither the option nor the file,
// and its trace names the recorded addresses.
TEST_F(ReplayRunTest, AReplayUsesTheOnlineSettingsItsRunWasMadeWith) {
    test::WriteLoopbackSettings(Path("closed.json"));
    const auto recorded = FreshRun({"--bot", "--seed", "6", "--frames", "1500", "--online-settings",
                                    Path("closed.json"), "--record", Path("o.rec"), "--trace", Path("live.jsonl")});
    ASSERT_EQ(recorded.exitCode, 0) << recorded.err;
    std::filesystem::remove(Path("closed.json"));
    const auto replay = FreshRun({"--replay", Path("o.rec"), "--trace", Path("replay.jsonl")});
    ASSERT_EQ(replay.exitCode, 0) << replay.err;
    EXPECT_EQ(test::ReadFile(Path("replay.jsonl")), test::ReadFile(Path("live.jsonl")));
}

// A window run's clock starts at the wall clock and runs with its frames. A scripted window
// run steps whole 1/60 s frames, so 305 s of pause are 18,300 frames, which the display's
// pacing would make 305 real seconds: faketime shortens the pacing's sleeps a hundredfold
// and changes nothing else the game sees. The replay starts from the instant its recording
// keeps and steps the same frames.
TEST_F(ReplayRunTest, AWindowRunPausedPastTheAdTimeShowsTheInterstitialAndSoDoesItsReplay) {
    const std::string faketime = FindFaketime();
    if (faketime.empty()) GTEST_SKIP() << "faketime is missing (Debian package faketime; scripts/deps.sh installs it)";
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    // No sound device, so the run plays silent: mixing 322 s of music was half its time under
    // ASan, and the ad rule hears none of it.
    setenv("SDL_AUDIODRIVER", "none", 1);
    std::ofstream(Path("pause.script")) << "wait 2s\nplay\nwait 3s\nclick PauseBt\nwait 305s\nclick HomeBt\nwait 12s\n";
    test::WriteLoopbackSettings(Path("closed.json"));  // online, so the simulated ads fill
    const auto window =
        FreshRun({"-f", "+0 x100", ORBITGUARD_BINARY, "--window", "90x160", "--online-settings", Path("closed.json"),
                  "--script", Path("pause.script"), "--record", Path("pause.rec"), "--trace", Path("window.jsonl")},
                 faketime);
    unsetenv("SDL_VIDEODRIVER");
    unsetenv("SDL_AUDIODRIVER");
    ASSERT_EQ(window.exitCode, 0) << window.err;
    ASSERT_NE(window.out.find("Window open"), std::string::npos) << window.out;
    const auto interstitials = [](const std::filesystem::path& trace) {
        int shown = 0;
        for (const json& line : TraceOf(trace, "ad"))
            shown += line.at("kind") == "interstitial" && line.at("call") == "show" && line.at("result") == "shown";
        return shown;
    };
    EXPECT_EQ(interstitials(Path("window.jsonl")), 1) << "one stage, but 305 s since it began";

    const auto replay = FreshRun({"--replay", Path("pause.rec"), "--trace", Path("replay.jsonl")});
    ASSERT_EQ(replay.exitCode, 0) << replay.err;
    EXPECT_EQ(interstitials(Path("replay.jsonl")), 1);
    EXPECT_EQ(TraceOf(Path("replay.jsonl"), "ad"), TraceOf(Path("window.jsonl"), "ad"));
    EXPECT_EQ(TraceOf(Path("replay.jsonl"), "state"), TraceOf(Path("window.jsonl"), "state"));
}

}  // namespace
}  // namespace og
