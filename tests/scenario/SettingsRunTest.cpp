// The settings popups through the program, clicked as a player would: the lobby settings
// switching sound off, the pause popup resuming play and going home, and the language
// popup reloading the game scene.

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/Process.h"
#include "support/TempDir.h"

namespace og {
namespace {

using nlohmann::json;

class SettingsRunTest : public ::testing::Test {
protected:
    // Runs `script` and returns its popups, state switches, scene loads, click sounds and
    // posts of GoToLobby from the trace, in order, with their frames.
    std::vector<std::pair<int, std::string>> Run(const std::string& script,
                                                 const std::vector<std::string>& extra = {}) {
        std::ofstream(dir.path() / "s.txt") << script;
        std::vector<std::string> args{"--headless", "--seed",        "5",          "--script",  Path("s.txt"),
                                      "--trace",    Path("t.jsonl"), "--data-dir", Path("data")};
        args.insert(args.end(), extra.begin(), extra.end());
        const auto r = test::RunProcess(ORBITGUARD_BINARY, args, dir.path());
        EXPECT_EQ(r.exitCode, 0) << r.err;
        std::vector<std::pair<int, std::string>> out;
        std::istringstream in(test::ReadFile(Path("t.jsonl")));
        for (std::string line; std::getline(in, line);) {
            const json j = json::parse(line);
            const int f = j["f"].get<int>();
            const std::string kind = j["k"];
            if (kind == "popup_open") out.emplace_back(f, "open " + j["type"].get<std::string>());
            if (kind == "popup_close") out.emplace_back(f, "close " + j["result"].get<std::string>());
            if (kind == "state") out.emplace_back(f, "state " + j["to"].get<std::string>());
            if (kind == "scene") out.emplace_back(f, "scene " + j["name"].get<std::string>());
            if (kind == "sound" && j["id"] == "click") out.emplace_back(f, "click sound");
            if (kind == "post" && j["evt"] == "GoToLobby") out.emplace_back(f, "post GoToLobby");
        }
        return out;
    }
    static std::vector<std::string> Texts(const std::vector<std::pair<int, std::string>>& lines) {
        std::vector<std::string> texts;
        for (const auto& [frame, text] : lines) texts.push_back(text);
        return texts;
    }
    std::string Path(const std::string& name) const { return (dir.path() / name).string(); }
    test::TempDir dir;
};

TEST_F(SettingsRunTest, SoundOffInTheLobbyThenPauseResumeAndHome) {
    const auto lines =
        Run("wait 10\nclick OptionBt\nwait 3\nclick SoundBt\nwait 3\nclick CloseBt\nwait 3\nplay\nwait 200\n"
            "click PauseBt\nwait 3\nclick PlayBt\nwait 10\nclick PauseBt\nwait 3\nclick HomeBt\nwait 30\nquit\n");
    const std::vector<std::string> expected{
        "scene PreGameScene",
        "scene GameScene",
        "state Idle",
        "open OptionLobbyPopup",
        "click sound",  // the settings button's
        // Switching sound off in the lobby is silent, and so is every button after it.
        "close kOk",
        "state TransToPlay",
        "state Playing",
        "state Pause",
        "open OptionPopup",
        "close kCancel",
        "state Playing",
        "state Pause",
        "open OptionPopup",
        "close kOk",
        "post GoToLobby",
        "state Idle",
    };
    ASSERT_EQ(Texts(lines), expected);
    EXPECT_EQ(lines[10].first, lines[11].first);  // play resumes as the pause popup closes
    EXPECT_EQ(lines[14].first, lines[15].first);  // home leads on at once: no interstitial due
}

TEST_F(SettingsRunTest, TheLanguageButtonReloadsTheGameSceneIntoTheLobby) {
    const auto lines =
        Run("wait 10\nclick OptionBt\nwait 3\nclick LanguageBt\nwait 3\nclick EnBt\nwait 20\nquit\n", {"--lang", "kr"});
    const std::vector<std::string> expected{
        "scene PreGameScene", "scene GameScene", "state Idle",         "open OptionLobbyPopup",
        "click sound",        "close kOk",       "open LanguagePopup", "click sound",
        "close kNone",  // the scene change closes every popup
        "scene GameScene",    "state Idle",
    };
    EXPECT_EQ(Texts(lines), expected);
}

}  // namespace
}  // namespace og
