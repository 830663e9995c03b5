// The game states through the whole game: the order of a switch, the road into play, pause
// and resume, and the death state's result popup.

#include "PlayFixture.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiRoot.h"
#include "gameplay/Planet.h"
#include "gameplay/PlanetShield.h"
#include "gameplay/Satellite.h"
#include "state/GameInfo.h"

namespace og::test {
namespace {

using GameStateTest = PlayFixture;

std::vector<std::string> Switches(TraceLines& trace) {
    std::vector<std::string> out;
    for (const auto& line : trace.Take("state"))
        out.push_back(line["from"].get<std::string>() + ">" + line["to"].get<std::string>());
    return out;
}

TEST_F(GameStateTest, AStageGoesFromTheLobbyThroughTheCameraMoveIntoPlay) {
    EnterPlay();
    // The lobby page sets Idle again as it opens.
    EXPECT_EQ(Switches(_trace),
              (std::vector<std::string>{"None>Idle", "Idle>Idle", "Idle>TransToPlay", "TransToPlay>Playing"}));
    EXPECT_TRUE(field().canvas->activeSelf());
    EXPECT_TRUE(states().IsPrevState(GameStates::TransToPlay));
}

TEST_F(GameStateTest, ExitSeesTheNewStateAndEnterTheOldOne) {
    EnterPlay();
    Planet& planet = *field().planet;
    planet.SetTurret();
    planet.ActivateShield();
    // Playing's Exit sees Pause current and keeps the turret and shield...
    states().SetState(GameStates::Pause);
    EXPECT_TRUE(planet._turret->activeSelf());
    EXPECT_FALSE(field().canvas->activeSelf());
    // ...and its Enter sees Pause previous and resumes without a reset.
    states().SetState(GameStates::Playing);
    EXPECT_TRUE(states().IsPrevState(GameStates::Pause));
    EXPECT_TRUE(planet._turret->activeSelf());
    EXPECT_TRUE(planet._shield->gameObject().activeSelf());
    // A restart goes through TransToPlay, whose arrival is a fresh start.
    states().SetState(GameStates::Pause);
    info().EnterStage(GamePageType::Stage, false);
    for (int i = 0; i < 600 && !states().IsCurrState(GameStates::Playing); ++i) Frames(1);
    EXPECT_FALSE(planet._turret->activeSelf());
    EXPECT_FALSE(planet._shield->gameObject().activeSelf());
}

TEST_F(GameStateTest, SwitchingToTheCurrentStateRunsItsExitAndEnterAgain) {
    states().SetState(GameStates::Idle);
    field().canvas->SetActive(true);
    states().SetState(GameStates::Idle);
    EXPECT_FALSE(field().canvas->activeSelf());
    // The first "Idle>Idle" is the lobby page opening.
    EXPECT_EQ(Switches(_trace), (std::vector<std::string>{"None>Idle", "Idle>Idle", "Idle>Idle"}));
}

TEST_F(GameStateTest, DeathOpensTheResultOnce120FramesAfterEnteringAndHidesThePlayField) {
    EnterPlay();
    const int gold = info().invenInfo().Money();
    mgr().PushEventMsg(EventMsg(GameEventType::TakeDamageToPlanet, {{"damage", info().battleInfo().PlanetHp()}}));
    for (int i = 0; i < 5 && !states().IsCurrState(GameStates::Death); ++i) Frames(1);
    ASSERT_TRUE(states().IsCurrState(GameStates::Death));
    const uint64_t entered = runtime.time().frameCount;
    EXPECT_FALSE(field().planet->gameObject().activeSelf());
    EXPECT_FALSE(field().satellite->_sprite->gameObject().activeSelf());
    _trace.Take("popup_open");
    Frames(119);
    EXPECT_TRUE(_trace.Take("popup_open").empty());
    Frames(1);
    const auto opened = _trace.Take("popup_open");
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0]["type"], "GameResultPopup");
    EXPECT_EQ(opened[0]["f"].get<uint64_t>(), entered + 120);
    Frames(1);  // set up at its first frame
    engine::SceneObject* money = engine::UiRoot::FindObject(runtime, "MoneyLb");
    ASSERT_NE(money, nullptr);
    EXPECT_EQ(money->GetComponent<engine::Label>()->text(), std::to_string(gold));
    // The death state keeps running, but asks only once.
    Frames(100);
    EXPECT_TRUE(_trace.Take("popup_open").empty());
}

TEST_F(GameStateTest, AReloadedGameSceneGetsFreshStatesAndPlaysOnItsOwnField) {
    EnterPlay();
    const GameScene* first = scene();
    mgr().MoveScene("GameScene");
    for (int i = 0; i < 10 && (scene() == first || !scene()); ++i) Frames(1);
    Frames(1);
    ASSERT_NE(scene(), nullptr);
    EXPECT_EQ(states().currState(), nullptr);
    EnterPlay();
    EXPECT_TRUE(field().canvas->activeSelf());
    EXPECT_EQ(states().satellite(), field().satellite.Get());
}

}  // namespace
}  // namespace og::test
