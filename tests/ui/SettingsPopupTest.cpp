// The pause popup, the lobby settings and the language popup over the headless game: the
// switches and the order of their click, the sensitivity slider, the pause popup's buttons
// and back key, and the language switch.

#include <memory>
#include <vector>

#include "PopupFlowHarness.h"
#include "data/ResourceMgr.h"
#include "engine/ui/Toggle.h"
#include "services/SoundMgr.h"
#include "state/EtcData.h"
#include "state/SaveMgr.h"
#include "ui/popups/SettingsPopup.h"

namespace og::test {
namespace {

// Opens the settings popups over the running game, clicks or presses back, and compares three
// records: the callback results, the stored switches and the trace of sounds and events. Open runs
// one frame so that the popup is set up before it is used, and each popup is closed before the
// next case so that lookups by bare button name stay unambiguous. Frames go through the services
// first, so an advertisement can hold the game back as it does in the main loop.
class SettingsPopupTest : public PopupFlowHarness {
protected:
    void Open(PopupType type) {
        popups().ShowPopup(type, PopupBtType::kOk, nullptr,
                           [this](BtResultType result, PopupDataPtr) { results.push_back(result); });
        GameFrames(1);
    }
    // Takes the sound lines out of the trace, so each call counts only the clicks since the last
    // take. A comparison adds 1 for a click and 0 for another sound.
    int Clicks() {
        int count = 0;
        for (const auto& line : Take("sound")) count += line.value("id", "") == "click";
        return count;
    }
    EtcInfo& etc() const { return info().etcInfo(); }

    std::vector<BtResultType> results;
};

TEST(SettingsPopupSensitivity, TheSliderValueTimesFourIsTruncated) {
    // The values sit on both sides of a step: 0.24 gives 0.96 and truncates to 0, 0.25 gives
    // exactly 1. 0.99 gives 3.96 and so 3, which leaves 4 to the very end of the slider.
    const std::pair<float, int> cases[] = {{0.0f, 0}, {0.24f, 0}, {0.25f, 1}, {0.5f, 2}, {0.99f, 3}, {1.0f, 4}};
    for (const auto& [value, sensitivity] : cases) EXPECT_EQ(SettingsPopup::SensitivityOf(value), sensitivity) << value;
}

TEST_F(SettingsPopupTest, TheSliderStoresTheSensitivityAndReopeningShowsIt) {
    StartGame();
    for (PopupType type : {PopupType::OptionPopup, PopupType::OptionLobbyPopup}) {
        SCOPED_TRACE(PopupTypeName(type));
        // The setting outlives the popup, so without this the second type would start from the 2
        // stored by the first. A stored 4 shows as 1.0, and 0.5 is stored as 2 and shown as 0.5
        // again.
        etc().SetSlideSensitivity(4);
        Open(type);
        ASSERT_NE(SliderOf("SensitivitySl"), nullptr);
        EXPECT_FLOAT_EQ(SliderOf("SensitivitySl")->value(), 1.0f);
        SliderOf("SensitivitySl")->SetValue(0.5f);
        EXPECT_EQ(etc().SlideSensitivity(), 2);
        popups().ForceHidePopup();
        GameFrames(1);
        Open(type);
        EXPECT_FLOAT_EQ(SliderOf("SensitivitySl")->value(), 0.5f);
        popups().ForceHidePopup();
        GameFrames(1);
    }
}

TEST_F(SettingsPopupTest, ThePausePopupClicksBeforeTheSoundSwitchAndTheLobbyAfterIt) {
    const struct {
        PopupType type;
        bool startOff;
        int clicks;
    } cases[] = {
        {PopupType::OptionPopup, false, 1},       // heard, then silence
        {PopupType::OptionPopup, true, 0},        // asked while still off
        {PopupType::OptionLobbyPopup, false, 0},  // already off when asked
        {PopupType::OptionLobbyPopup, true, 1},   // switching on is heard
    };
    StartGame();
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << PopupTypeName(c.type) << " from off " << c.startOff);
        etc().SetSoundOff(c.startOff);
        // The switch was set directly on the record, so the sound manager has to take it over
        // before the click; otherwise it could still hold the state left by the previous case.
        SoundMgr::Instance()->ApplyVolumes();
        Open(c.type);
        Take("sound");
        Click("SoundBt");
        GameFrames(3);
        EXPECT_EQ(Clicks(), c.clicks);
        EXPECT_EQ(etc().SoundOff(), !c.startOff);
        EXPECT_EQ(SoundMgr::Instance()->bgmSource().mute(), !c.startOff);
        // A reopened popup shows the stored value, drawn as ON while sound plays.
        popups().ForceHidePopup();
        GameFrames(1);
        Open(c.type);
        // The toggle holds the opposite of the stored switch: starting with sound on, the click
        // stores off as true and the reopened toggle reads false, which equals `startOff`.
        EXPECT_EQ(Find("SoundBt")->GetComponent<engine::Toggle>()->value(), c.startOff);
        popups().ForceHidePopup();
        GameFrames(1);
    }
}

TEST_F(SettingsPopupTest, TheEffectSwitchFlipsTheSettingAndAsksTheSceneToRefresh) {
    StartGame();
    ASSERT_FALSE(etc().EffectOff());
    Open(PopupType::OptionLobbyPopup);
    TakeAll();
    Click("EffectBt");
    EXPECT_TRUE(etc().EffectOff());
    EXPECT_EQ(Posts(TakeAll(), "RefreshEffectOnOff"), 1);
    Click("EffectBt");
    EXPECT_FALSE(etc().EffectOff());
}

TEST_F(SettingsPopupTest, ThePausePopupsButtonsCloseAndLeadOn) {
    const struct {
        const char* button;
        BtResultType result;
        const char* then;  // the event posted after closing, if any
    } cases[] = {
        {"RestartBt", BtResultType::kOk, "Restart"},
        {"HomeBt", BtResultType::kOk, "GoToLobby"},
        {"PlayBt", BtResultType::kCancel, nullptr},
        {"CloseBt", BtResultType::kCancel, nullptr},
    };
    StartGame();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        // The whole vector is compared below, so an entry left from the previous button would fail
        // this one.
        results.clear();
        info().battleInfo().EnterBattle();
        Open(PopupType::OptionPopup);
        TakeAll();
        Click(c.button);
        GameFrames(2);
        const auto lines = TakeAll();
        EXPECT_EQ(results, std::vector<BtResultType>{c.result});
        EXPECT_FALSE(popups().ExistPopup());
        // The expected count is a bool, 1 or 0. `then` is tested for null first, since a string
        // must not be built from a null pointer.
        EXPECT_EQ(Posts(lines, "Restart"), c.then && std::string(c.then) == "Restart");
        EXPECT_EQ(Posts(lines, "GoToLobby"), c.then && std::string(c.then) == "GoToLobby");
        int clicks = 0;
        // Counted from `lines`, because TakeAll has already emptied the trace and Clicks would
        // find nothing.
        for (const auto& line : OfKind(lines, "sound")) clicks += line.value("id", "") == "click";
        EXPECT_EQ(clicks, 1);
    }
}

TEST_F(SettingsPopupTest, RestartWithTheAdCountersDueShowsTheInterstitialFirst) {
    StartGame();
    // The harness sets a load latency of 0.1 s; 30 frames of 1/60 s make 0.5 s, so the
    // advertisement is ready before the button asks for it.
    GameFrames(30);  // the interstitial has loaded
    for (int i = 0; i < 3; ++i) info().battleInfo().EnterBattle();
    Open(PopupType::OptionPopup);
    TakeAll();
    Click("RestartBt");
    EXPECT_TRUE(engine::PlatformServices::overlay().busy());
    GameFrames(10);
    // The game is not stepped while the advertisement covers the screen, and the restart must not
    // be posted until it has gone.
    EXPECT_EQ(Posts(TakeAll(), "Restart"), 0);
    ASSERT_TRUE(GameFramesUntil([] { return !engine::PlatformServices::overlay().busy(); }, 200));
    // Gives the game a step after the advertisement has gone, so that the postponed restart can be
    // posted.
    GameFrames(1);
    EXPECT_EQ(Posts(TakeAll(), "Restart"), 1);
    EXPECT_EQ(info().battleInfo().PlayCount(), 0);
}

TEST_F(SettingsPopupTest, WithSoundSwitchedOffPlayResumesWithoutAClick) {
    StartGame();
    Open(PopupType::OptionPopup);
    Click("SoundBt");
    GameFrames(2);
    // Removes the click of the sound switch itself, which the pause popup plays before going
    // silent.
    Take("sound");
    Click("PlayBt");
    GameFrames(2);
    EXPECT_EQ(Clicks(), 0);
    EXPECT_EQ(results, std::vector<BtResultType>{BtResultType::kCancel});
}

TEST_F(SettingsPopupTest, TheBackKeyClosesOnlyWhenNoOtherPopupIsListed) {
    StartGame();
    for (PopupType type : {PopupType::OptionPopup, PopupType::OptionLobbyPopup}) {
        SCOPED_TRACE(PopupTypeName(type));
        results.clear();
        Open(type);
        // A notice that ignores the back key, listed above it.
        popups().ShowPopup(PopupType::MsgPopup, PopupBtType::kOk, std::make_shared<MsgPopupData>("x", "", true),
                           nullptr);
        GameFrames(1);
        BackKey();
        EXPECT_TRUE(results.empty());
        // Index 1 is the notice, as the settings popup was opened first and has 0. The notice has
        // no callback, so `results` holds only what the settings popup delivers.
        popups().ForceHidePopup(1);
        GameFrames(1);
        Take("sound");
        BackKey();
        GameFrames(2);
        EXPECT_EQ(results, std::vector<BtResultType>{BtResultType::kCancel});
        EXPECT_EQ(Clicks(), 0);
        // The settings popup is already closed; this call restarts the index count, so the notice
        // is number 1 again in the second round.
        popups().ForceHidePopup();
        GameFrames(1);
    }
}

TEST_F(SettingsPopupTest, TheSavedSoundSwitchMutesTheMusicFromTheStart) {
    // Saved before StartGame, because the game has to pick the record up while starting.
    SaveMgr::SaveClassData(EtcInfo::kSaveKey, EtcData{._soundOff = true, ._effectOff = false, ._slideSensitivity = 4});
    StartGame();
    EXPECT_TRUE(etc().SoundOff());
    EXPECT_TRUE(SoundMgr::Instance()->bgmSource().mute());
    Open(PopupType::OptionLobbyPopup);
    Click("SoundBt");
    EXPECT_FALSE(SoundMgr::Instance()->bgmSource().mute());
}

TEST_F(SettingsPopupTest, TheLobbySettingsLeadToTheLanguagesAndBack) {
    StartGame();
    states().SetState(GameStates::Idle);
    Open(PopupType::OptionLobbyPopup);
    Click("LanguageBt");
    GameFrames(1);
    EXPECT_EQ(results, std::vector<BtResultType>{BtResultType::kOk});
    EXPECT_TRUE(Shown("PopupParent/LanguagePopup"));
    EXPECT_EQ(TextOf("PopupParent/LanguagePopup/Frame/EnBt/Lb"), "English");
    // Its close sits top right, where the settings popup's own does.
    const engine::Vec3 close = Find("PopupParent/LanguagePopup/Frame/BackArrowBt")->transform().localPosition();
    EXPECT_GT(close.x, 0.0f);
    EXPECT_GT(close.y, 0.0f);
    Click("BackArrowBt");
    GameFrames(1);
    EXPECT_FALSE(Shown("PopupParent/LanguagePopup"));
    EXPECT_TRUE(Shown("PopupParent/OptionLobbyPopup"));
    // The back key goes back the same way.
    Click("LanguageBt");
    GameFrames(1);
    BackKey();
    GameFrames(1);
    EXPECT_TRUE(Shown("PopupParent/OptionLobbyPopup"));
    EXPECT_FALSE(Shown("PopupParent/LanguagePopup"));
}

TEST_F(SettingsPopupTest, ChoosingALanguageSwitchesTheCaptionsAndReloadsTheGameScene) {
    StartGame();
    const struct {
        LangType from;
        const char* button;
        LangType to;
        const char* pause;
        const char* saved;
    } cases[] = {
        {LangType::Kr, "EnBt", LangType::En, "Paused", "en"},
        {LangType::En, "KrBt", LangType::Kr, "일시 정지", "kr"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        // Sets the starting language for each case, so that the click is a real change whatever
        // the previous case left behind.
        mgr().SetLangType(c.from);
        Open(PopupType::LanguagePopup);
        Take("scene");
        Click(c.button);
        // Take empties the trace, so the condition holds just once per scene change; that is
        // enough, as the wait returns at the first success.
        ASSERT_TRUE(GameFramesUntil([&] { return !Take("scene").empty(); }, 30));
        GameFrames(2);
        EXPECT_EQ(mgr().langType(), c.to);
        EXPECT_EQ(ResourceMgr::GetCapt("pause"), c.pause);
        EXPECT_EQ(SaveMgr::LoadLanguage(), c.saved);
        EXPECT_FALSE(popups().ExistPopup());
        // In the second round the scene has this name before the click too, so the awaited trace
        // line is what proves the reload.
        EXPECT_EQ(runtime.activeSceneName(), "GameScene");
    }
}

}  // namespace
}  // namespace og::test
