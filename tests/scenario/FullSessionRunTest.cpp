// A new player's first session through the program, clicked as a player would on a fresh
// data directory: the tutorial, a stage continued by a video, a second stage, a ship bought
// with video gold, the effects switched off and the sensitivity moved, then quit. The next
// start on the same directory shows the gold, the best score, the ship and the settings.

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "data/ResourceMgr.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/store/PreferenceStore.h"
#include "engine/ui/Label.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "game/GameMgr.h"
#include "gameplay/GameScene.h"
#include "gameplay/Satellite.h"
#include "state/GameInfo.h"
#include "support/JsonLines.h"
#include "support/LoopbackSettingsFile.h"
#include "support/Process.h"
#include "support/UiSceneHarness.h"

namespace og {
namespace {

using nlohmann::json;

// Below "UI Root".
constexpr const char* kShopRow = "PopupParent/StoreInfoPopup/Frame/ListView/Content/Wrap/Item";

// Taps on the joystick five times a second: each jumps where the ship aims and fires.
std::string Taps(int count) {
    std::string lines;
    for (int i = 0; i < count; ++i) lines += "click Joystick\nwait 12\n";
    return lines;
}

// The waits were read off this script's own trace (the seed and the script fix every frame).
// Should the flow change, a click finds nothing to press and the run stops with exit 2.
std::string FirstSessionScript() {
    return std::string("wait 60\nclick TutorialBt\n") +
           // The overlay opens once the camera is in; its button takes presses a second on.
           "wait 4s\nclick NextBt\n" +
           // A unit from above is held near the planet: shots straight up bring it down.
           "wait 5s\n" + Taps(20) +
           // The next comes from the left: a drag that way, then shots.
           "wait 60\npointer down 540 600\nwait 1\npointer move 440 600\nwait 1\npointer move 340 600\nwait 1\n"
           "pointer up 340 600\nwait 1\n" +
           Taps(20) +
           // A friendly unit heals the planet, the pickups page runs five seconds, the last
           // page is closed by hand; the round goes on as a stage, left by the pause popup.
           "wait 500\nclick NextBt\nwait 30\nclick PauseBt\nwait 5\nclick HomeBt\nwait 3s\n"
           // Stage one: defended for a while, lost, continued by a video, lost again; the
           // result's countdown runs out into the lobby.
           "click GoBt\nwait 3s\n" +
           Taps(60) + "wait 300\nclick ContinueBt\nwait 2s\n" + Taps(40) +
           "wait 20s\n"
           // Stage two, lost without a continue.
           "click GoBt\nwait 3s\n" +
           Taps(60) +
           "wait 20s\n"
           // Three videos for gold, the second ship bought, the shop closed.
           "click CollectionBt\nwait 2s\n"
           "click VideoGoldBt\nwait 1100\nclick VideoGoldBt\nwait 1100\nclick VideoGoldBt\nwait 1100\n"
           "click UI Root/" +
           kShopRow +
           "1/StoreSelectListUi/BuyBt\nwait 5\nclick CloseBt\nwait 5\n"
           // Effects off, the sensitivity slider pressed in its middle (step 2 of 0..4).
           "click OptionBt\nwait 5\nclick EffectBt\nwait 5\nclick SensitivitySl\nwait 5\nclick CloseBt\nwait 5\n"
           "quit\n";
}

struct Result {
    int score;
    bool continued;
};

class FullSessionRunTest : public test::UiSceneHarness {
protected:
    std::string Path(const std::string& name) const { return (dir.path() / name).string(); }
    std::vector<json> FirstSession() {
        std::ofstream(Path("session.txt")) << FirstSessionScript();
        const std::string settings = test::WriteLoopbackSettings(dir.path() / "online.json").string();
        const auto r = test::RunProcess(ORBITGUARD_BINARY,
                                        {"--headless", "--seed", "7", "--online-settings", settings, "--script",
                                         Path("session.txt"), "--trace", Path("t.jsonl"), "--data-dir", Path("data")},
                                        dir.path());
        EXPECT_EQ(r.exitCode, 0) << r.err;
        return test::ReadJsonLines(Path("t.jsonl"));
    }
    static std::vector<Result> Results(const std::vector<json>& lines) {
        std::vector<Result> results;
        for (const json& line : lines)
            if (line["k"] == "analytics" && line["event"] == "score")
                results.push_back({line["params"]["score"].get<int>(), line["params"]["continued"].get<bool>()});
        return results;
    }
    static int Count(const std::vector<json>& lines, const std::string& kind, const std::string& key,
                     const std::string& value) {
        return static_cast<int>(std::count_if(lines.begin(), lines.end(), [&](const json& line) {
            return line["k"] == kind && line.value(key, json()) == value;
        }));
    }
    std::string Text(const std::string& path) {
        engine::SceneObject* object = Find(path);
        EXPECT_NE(object, nullptr) << path;
        return object ? object->GetComponent<engine::Label>()->text() : std::string();
    }
    template <class Widget>
    const Widget& Get(const std::string& path) {
        engine::SceneObject* object = Find(path);
        if (!object) throw std::runtime_error("no active " + path);
        return *object->GetComponent<Widget>();
    }
    test::TempDir dir;
    std::optional<engine::PreferenceStore> saved;  // outlives the game's shutdown save
};

TEST_F(FullSessionRunTest, AFirstSessionIsSavedAndTheNextStartShowsIt) {
    const std::vector<json> lines = FirstSession();
    ASSERT_FALSE(lines.empty());

    EXPECT_EQ(Count(lines, "popup_open", "type", "TutorialPopup"), 1);
    EXPECT_EQ(Count(lines, "post", "evt", "TurorialEnd"), 1);
    // Three results: stage one before and after its continue, then stage two.
    const std::vector<Result> results = Results(lines);
    ASSERT_EQ(results.size(), 3u);
    EXPECT_FALSE(results[0].continued);
    EXPECT_TRUE(results[1].continued);
    EXPECT_GE(results[1].score, results[0].score) << "the continue keeps the stage's score";
    EXPECT_FALSE(results[2].continued);
    EXPECT_GT(results[1].score, 0);
    // The continue went on with the same battle: no way to the lobby between its two deaths.
    const auto continued = std::find_if(lines.begin(), lines.end(),
                                        [](const json& l) { return l["k"] == "post" && l["evt"] == "Continue"; });
    ASSERT_NE(continued, lines.end());
    const auto secondDeath =
        std::find_if(continued, lines.end(), [](const json& l) { return l["k"] == "state" && l["to"] == "Death"; });
    ASSERT_NE(secondDeath, lines.end());
    EXPECT_TRUE(std::none_of(continued, secondDeath,
                             [](const json& l) { return l["k"] == "post" && l["evt"] == "GoToLobby"; }));
    // Four finished videos (the continue and three for gold), one purchase, saved at quit.
    EXPECT_EQ(Count(lines, "ad", "result", "earned"), 4);
    EXPECT_EQ(Count(lines, "analytics", "event", "consume_money"), 1);
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[lines.size() - 2]["k"], "quit");
    EXPECT_EQ(lines.back()["k"], "save");

    // The next start, on the same saved progress.
    runtime.SetPreferences(&saved.emplace(dir.path() / "data" / "prefs.sqlite"));
    StartGame();
    const GameInfo& info = *GameMgr::Instance()->gameInfo();
    const int best = std::max({results[0].score, results[1].score, results[2].score});
    EXPECT_EQ(info.accountInfo().Score(), best);
    EXPECT_EQ(Text("Lobby/BestScoreLb"), std::to_string(best));
    // 100 to start, the stages' gold, 150 a video, 500 for the ship: whatever is left shows.
    const int money = info.invenInfo().Money();
    EXPECT_GE(money, 100 + 3 * 150 - 500);
    EXPECT_EQ(Text("Lobby/MoneyLb"), std::to_string(money));
    // The lobby's play field shows the bought ship, and the shop marks it equipped.
    EXPECT_EQ(info.accountInfo().Ship(), 2);
    const auto* field = runtime.FindObjectOfType<GameScene>();
    ASSERT_NE(field, nullptr);
    const engine::SpriteRenderer* ship = field->playField.satellite->_spriteRender;
    ASSERT_NE(ship, nullptr);
    EXPECT_EQ(ship->spriteName(), ResourceMgr::Instance()->shipLoader()->GetData(2)->_spName);
    Frames(60);  // the lobby's opening fade
    Click("CollectionBt");
    Frames(5);
    EXPECT_NE(Find(std::string(kShopRow) + "1/StoreSelectListUi/SelectedUi"), nullptr);
    Click("PopupParent/StoreInfoPopup/Frame/CloseBt");
    Frames(5);
    // The settings come back as left: effects switched off, sound still on.
    Click("OptionBt");
    Frames(5);
    EXPECT_FALSE(Get<engine::Toggle>("PopupParent/OptionLobbyPopup/Frame/EffectBtRow/EffectBt").value());
    EXPECT_TRUE(Get<engine::Toggle>("PopupParent/OptionLobbyPopup/Frame/SoundBtRow/SoundBt").value());
    EXPECT_FLOAT_EQ(Get<engine::Slider>("PopupParent/OptionLobbyPopup/Frame/SensitivitySl").value(), 0.5f);
}

}  // namespace
}  // namespace og
