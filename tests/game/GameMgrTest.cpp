// The game manager across the two scenes: start-up, saving on focus changes and at quit,
// the frame step, the pause flag, scene changes and the start-up language.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/EventHandler.h"
#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "engine/runtime/Runtime.h"
#include "engine/store/PreferenceStore.h"
#include "game/GameMgr.h"
#include "game/GameScenes.h"
#include "services/AwsComponent.h"
#include "services/AwsSettings.h"
#include "support/LoopbackCloud.h"
#include "support/TableDir.h"
#include "support/TempDir.h"
#include "support/TraceLines.h"

namespace og {
namespace {

// Notes the frame number of each message it receives, so a test can tell both how many were
// delivered and when.
class FrameListener {
public:
    std::vector<uint64_t> frames;
    void HandleEventType(const EventMsg&) { frames.push_back(engine::Runtime::Current()->time().frameCount); }
};

// Builds a runtime over temporary tables and preferences, with the pre-game scene requested. Frame
// 1 builds that scene and frame 2 the game scene, so Frames(1) stops between the two and Frames(3)
// leaves the game scene running.
class GameMgrTest : public ::testing::Test {
protected:
    static constexpr int kNewPlayerMoney = 1234;

    void SetUp() override {
        _tableDir.WriteStartupTables();
        _tableDir.Write("setting", {{"money", kNewPlayerMoney},
                                    {"forcedEng", false},
                                    {"testMode", true},
                                    {"enemySpawnAngles", "0,90"},
                                    {"itemSpawnAngles", "45"}});
        // Set before the first frame, because the pre-game start-up already saves the chosen
        // language there.
        runtime.SetPreferences(&_store);
        RegisterGameContent(runtime);
        // This only asks for the scene; the first Step builds it, so there is no manager until a
        // test runs a frame.
        runtime.LoadSceneAsync("PreGameScene");
    }
    // Some tests shut the runtime down themselves, so Shutdown has to bear being called twice.
    void TearDown() override { runtime.Shutdown(); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) runtime.Step(1.0f / 60.0f);
    }
    uint64_t frame() const { return runtime.time().frameCount; }
    // "save@<frame>" for each save of the records since the last call.
    std::vector<std::string> Saves() {
        std::vector<std::string> saves;
        for (const auto& line : _trace.Take("save")) saves.push_back("save@" + line["f"].dump());
        return saves;
    }

    test::TempDir _dir;
    test::TraceLines _trace{_dir.path() / "trace.jsonl"};
    engine::PreferenceStore _store{_dir.path() / "prefs.sqlite"};
    test::TableDir _tableDir{_dir.path() / "assets"};
    test::LoopbackCloud cloud;  // the lobby asks for a house ad
    // Declared last so that it is destroyed first, while the store, the tables and the cloud still
    // exist.
    engine::Runtime runtime;
};

TEST_F(GameMgrTest, StartsInPreGameSceneThenLoadsGameSceneAndSavesOnTheWay) {
    Frames(1);
    EXPECT_EQ(runtime.activeSceneName(), "PreGameScene");
    ASSERT_NE(GameMgr::Instance(), nullptr);
    EXPECT_FALSE(GameMgr::Instance()->isInGameUi());
    Frames(1);
    EXPECT_EQ(runtime.activeSceneName(), "GameScene");
    EXPECT_TRUE(GameMgr::Instance()->isInGameUi());
    // First use sets up a new player; leaving the pre-game scene saves the records once.
    ASSERT_NE(GameMgr::Instance()->gameInfo(), nullptr);
    EXPECT_EQ(GameMgr::Instance()->gameInfo()->invenInfo().Money(), kNewPlayerMoney);
    // The save carries frame 1 although the game scene becomes active in frame 2: the records are
    // written while the pre-game scene is being left.
    EXPECT_EQ(Saves(), (std::vector<std::string>{"save@1"}));
    EXPECT_EQ(engine::Application::targetFrameRate(), 60);
    EXPECT_TRUE(engine::Application::keepScreenAwake());
}

TEST_F(GameMgrTest, ManagerSurvivesTheSceneChange) {
    Frames(1);
    GameMgr* first = GameMgr::Instance();
    Frames(3);
    // The address is the same after the game scene has replaced the pre-game scene, so a pointer
    // to the manager stays good across a scene change.
    EXPECT_EQ(GameMgr::Instance(), first);
    EXPECT_NE(first->eventHandler(), nullptr);
}

TEST_F(GameMgrTest, EachFocusChangeInTheGameSceneSavesInThatFrame) {
    Frames(3);
    // The result is dropped on purpose: this clears the start-up save, so the next check sees only
    // what the focus change wrote.
    Saves();
    runtime.NotifyFocus(false);
    // No frame runs between the notice and this check, so the save happens inside NotifyFocus and
    // still carries frame 3.
    EXPECT_EQ(Saves(), (std::vector<std::string>{"save@3"}));
    Frames(1);
    runtime.NotifyFocus(true);
    EXPECT_EQ(Saves(), (std::vector<std::string>{"save@4"}));
}

TEST_F(GameMgrTest, FocusChangeBeforeTheGameSceneSavesOnceItHasInitialised) {
    Frames(1);  // pre-game scene; the game scene initialises the manager in frame 2
    Saves();
    // Both changes arrive before the manager is initialised, so neither can save yet; they have to
    // be remembered.
    runtime.NotifyFocus(false);
    runtime.NotifyFocus(true);
    EXPECT_TRUE(Saves().empty());
    Frames(1);
    // The two waiting changes are not merged: each gets its own save, both in frame 2 when the
    // game scene initialises the manager.
    EXPECT_EQ(Saves(), (std::vector<std::string>{"save@2", "save@2"}));
    Frames(2);
    // Nothing is left waiting, so later frames do not save again.
    EXPECT_TRUE(Saves().empty());
}

TEST_F(GameMgrTest, QuitSavesAndIgnoresLaterPosts) {
    Frames(3);
    Saves();
    GameMgr* mgr = GameMgr::Instance();
    FrameListener listener;
    mgr->RegisterEventListener(GameEventType::UpdateUi,
                               EventHandleDelegate::Bind<&FrameListener::HandleEventType>(&listener));
    runtime.Shutdown();
    EXPECT_EQ(Saves(), (std::vector<std::string>{"save@3"}));
    EXPECT_FALSE(GameMgr::HasInstance());
    // The instance went with the shutdown, so the old pointer must not be used from here on.
    mgr = nullptr;
    EXPECT_TRUE(listener.frames.empty());
}

// Posts from components quitting after the manager: the manager already let go of its bus.
class LateQuitter final : public engine::Component {
public:
    bool busGone = false;
    bool posted = false;

protected:
    void OnApplicationQuit() override {
        GameMgr* mgr = GameMgr::Instance();
        // Either state counts as let go: no manager at all, or a manager that has no bus any more.
        busGone = mgr == nullptr || mgr->eventHandler() == nullptr;
        if (mgr) mgr->PushEventMsg(EventMsg(GameEventType::UpdateUi));
        // Set last, so it also shows that the post returned normally.
        posted = true;
    }
};

TEST_F(GameMgrTest, PostsAfterQuitBeganAreDropped) {
    Frames(3);
    // Created after the manager, which the test relies on for the manager's quit hook to run
    // first.
    auto& quitter = runtime.CreateObject("Quitter").AddComponent<LateQuitter>();
    engine::Ref<LateQuitter> ref(&quitter);
    bool busGone = false;
    // Carries the quitter's flags out to a local variable, since the components themselves cannot
    // be read once the runtime has shut down.
    struct Watch final : engine::Component {
        engine::Ref<LateQuitter> target;
        bool* out = nullptr;
        void OnApplicationQuit() override { *out = target && target->posted && target->busGone; }
    };
    // Created after the quitter so that its own quit hook finds both flags already set.
    auto& watch = runtime.CreateObject("Watch").AddComponent<Watch>();
    watch.target = ref;
    watch.out = &busGone;
    runtime.Shutdown();
    EXPECT_TRUE(busGone);
}

TEST_F(GameMgrTest, DeliversOneMessagePerFrameAndNoneWhilePaused) {
    Frames(3);
    GameMgr* mgr = GameMgr::Instance();
    FrameListener listener;
    mgr->RegisterEventListener(GameEventType::UpdateUi,
                               EventHandleDelegate::Bind<&FrameListener::HandleEventType>(&listener));
    // Paused before the posts, so the three messages queue up and none slips out first.
    mgr->SetPause(true, false);
    for (int i = 0; i < 3; ++i) mgr->PushEventMsg(EventMsg(GameEventType::UpdateUi));
    Frames(2);
    EXPECT_TRUE(listener.frames.empty());
    mgr->SetPause(false);
    Frames(4);
    // Three start-up frames and two paused ones make five, so the queued messages go out one each
    // in frames 6, 7 and 8, and frame 9 has none left.
    EXPECT_EQ(listener.frames, (std::vector<uint64_t>{6, 7, 8}));
}

TEST_F(GameMgrTest, MoveSceneSavesClearsTheBusAndReloads) {
    Frames(3);
    GameMgr* mgr = GameMgr::Instance();
    FrameListener listener;
    mgr->RegisterEventListener(GameEventType::UpdateUi,
                               EventHandleDelegate::Bind<&FrameListener::HandleEventType>(&listener));
    // No frame runs before the scene change, so this message is still queued when the bus is
    // cleared.
    mgr->PushEventMsg(EventMsg(GameEventType::UpdateUi));
    Saves();
    engine::LogCapture log;
    mgr->MoveScene("GameScene", false);
    // The save is made inside MoveScene, before the new scene is built, so it carries the current
    // frame.
    EXPECT_EQ(Saves(), (std::vector<std::string>{"save@3"}));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "GameMgr UninitMember Complete!"));
    Frames(3);
    EXPECT_EQ(runtime.activeSceneName(), "GameScene");
    EXPECT_TRUE(listener.frames.empty());  // cleared before the change: never delivered
    EXPECT_EQ(GameMgr::Instance(), mgr);
}

TEST_F(GameMgrTest, HouseAdsClientComesWithTheFirstOnlineGameSceneAndStays) {
    // Set before the first frame, because the manager decides about the client when the game scene
    // starts.
    engine::Application::SetInternetReachability(engine::NetworkReachability::ViaLocalAreaNetwork);
    Frames(3);
    GameMgr* mgr = GameMgr::Instance();
    AwsComponent* aws = mgr->Aws();
    ASSERT_NE(aws, nullptr);
    // The client sits on the manager's own object, which outlives scene changes; that is why it
    // stays.
    EXPECT_EQ(&aws->gameObject(), &mgr->gameObject());
    mgr->MoveScene("GameScene", false);
    Frames(3);
    EXPECT_EQ(mgr->Aws(), aws);
    std::vector<AwsComponent*> all;
    mgr->gameObject().GetComponentsInChildren(all);
    // The search takes in the children too, so a second client added on the second visit would be
    // found wherever it hung below the manager.
    EXPECT_EQ(all.size(), 1u);
}

// The shipped settings leave the cloud out: no client, and one line says how to get house ads.
TEST_F(GameMgrTest, NoHouseAdsClientWithoutACloudAndOneInfoLineSaysHowToTurnThemOn) {
    AwsSettings::Set(AwsSettings::Parse({{"apiBaseUrl", "http://127.0.0.1:1/api/"}}));
    engine::Application::SetInternetReachability(engine::NetworkReachability::ViaLocalAreaNetwork);
    engine::LogCapture log;
    Frames(3);
    GameMgr* mgr = GameMgr::Instance();
    EXPECT_EQ(mgr->Aws(), nullptr);
    mgr->MoveScene("GameScene", false);
    Frames(3);
    EXPECT_EQ(mgr->Aws(), nullptr);
    int said = 0;
    for (const auto& line : log.Lines()) {
        EXPECT_EQ(line.text.find("AwsComponent"), std::string::npos) << line.text;
        if (line.text.find("house ads are off") != std::string::npos) ++said;
    }
    // The game scene was entered twice, yet the hint is logged once.
    EXPECT_EQ(said, 1);
}

TEST_F(GameMgrTest, NoHouseAdsClientWhileOffline) {
    engine::Application::SetInternetReachability(engine::NetworkReachability::NotReachable);
    Frames(3);
    EXPECT_EQ(GameMgr::Instance()->Aws(), nullptr);
}

TEST_F(GameMgrTest, SecondManagerComponentIsRemovedWithALogLine) {
    Frames(1);
    GameMgr* first = GameMgr::Instance();
    engine::LogCapture log;
    engine::SceneObject& extra = runtime.CreateObject("ExtraMgr");
    extra.AddComponent<GameMgr>();
    // Checked before any frame runs: the extra manager is turned away while it is being added, so
    // the capture has to start earlier.
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "singleton already Awake. Destroy(this):ExtraMgr"));
    engine::Ref<engine::SceneObject> extraRef(&extra);
    Frames(1);
    // By the end of the next frame the whole object is gone, not just the extra component, and the
    // reference reads as empty.
    EXPECT_FALSE(extraRef);
    EXPECT_EQ(GameMgr::Instance(), first);
}

// Forced English wins over the device; the device language counts only when it is off.
struct LangCase {
    bool forcedEng;
    bool deviceIsKorean;
    LangType expected;
};

class InitLangTest : public ::testing::TestWithParam<LangCase> {};

TEST_P(InitLangTest, ChoosesFromForcedEnglishAndDevice) {
    const LangCase& c = GetParam();
    EXPECT_EQ(GameMgr::ChooseInitLangType(c.forcedEng, c.deviceIsKorean), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, InitLangTest,
                         ::testing::Values(LangCase{false, true, LangType::Kr}, LangCase{false, false, LangType::En},
                                           LangCase{true, true, LangType::En}, LangCase{true, false, LangType::En}));

struct DeviceCase {
    engine::SystemLanguage device;
    LangType expected;
    const char* saved;
};

// Takes the parameter interface alone, because GameMgrTest already brings in the gtest base class
// and a second copy would be ambiguous.
class DeviceLangTest : public GameMgrTest, public ::testing::WithParamInterface<DeviceCase> {};

TEST_P(DeviceLangTest, PreGameInitFollowsTheDeviceAndSavesTheChoice) {
    // Has to come before the first frame, in which the pre-game scene reads the device language
    // and saves the choice.
    engine::Application::SetSystemLanguage(GetParam().device);
    Frames(1);
    EXPECT_EQ(GameMgr::Instance()->langType(), GetParam().expected);
    EXPECT_EQ(_store.GetString("language"), GetParam().saved);
}

INSTANTIATE_TEST_SUITE_P(Cases, DeviceLangTest,
                         ::testing::Values(DeviceCase{engine::SystemLanguage::Korean, LangType::Kr, "kr"},
                                           DeviceCase{engine::SystemLanguage::English, LangType::En, "en"},
                                           DeviceCase{engine::SystemLanguage::Japanese, LangType::En, "en"}));

TEST_F(GameMgrTest, SetLangTypeSavesEnglishForEveryNonKoreanValue) {
    Frames(1);
    // These four values are all stored as "en", so the saved preference cannot tell them apart
    // afterwards.
    for (LangType t : {LangType::Jp, LangType::Cn, LangType::Tw, LangType::En}) {
        GameMgr::Instance()->SetLangType(t);
        EXPECT_EQ(_store.GetString("language"), "en");
    }
    // Korean comes last to show that an earlier "en" is overwritten.
    GameMgr::Instance()->SetLangType(LangType::Kr);
    EXPECT_EQ(_store.GetString("language"), "kr");
}

}  // namespace
}  // namespace og
