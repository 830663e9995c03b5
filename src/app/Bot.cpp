#include "app/Bot.h"

#include <limits>

#include "core/GameMgr.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/script/PointerCommands.h"
#include "engine/script/ScenarioScript.h"
#include "engine/services/PlatformServices.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiRoot.h"
#include "gameplay/Enemy.h"
#include "gameplay/GameStateMgr.h"
#include "gameplay/Item.h"
#include "ui/PopupManager.h"

namespace og {

namespace {
constexpr const char* kCanvasName = "PlayCanvas";
constexpr const char* kGoButton = "GoBt";
// Where the thumb goes down on the joystick's area and how far it drags (UI points).
constexpr engine::Vec2 kPressPoint{0.0f, -500.0f};
constexpr float kDragPoints = 150.0f;

GameStateMgr* States() {
    const GameMgr* mgr = GameMgr::Instance();
    return mgr && mgr->isInGameUi() ? mgr->gameStateMgr() : nullptr;
}

bool PopupOpen() { return PopupManager::HasInstance() && PopupManager::Instance()->ExistPopup(); }

// The lobby's start button, when it is there to be pressed.
bool GoButtonShown(engine::Runtime& runtime) {
    engine::SceneObject* object = engine::UiRoot::FindObject(runtime, kGoButton);
    const auto* button = object ? object->GetComponent<engine::Button>() : nullptr;
    return button && button->isActiveAndEnabled() && button->interactable();
}

}  // namespace

Bot::Bot(engine::Backend& inner, engine::ScenarioRunner& commands, uint64_t seed)
    : BackendDecorator(inner), _commands(commands), _random(seed) {}

std::optional<engine::Vec2> Bot::ChooseTarget(engine::Runtime& runtime) {
    float nearestUnit = std::numeric_limits<float>::max();
    engine::Vec2 unit;
    runtime.ForEachObjectOfType<Enemy>([&](const Enemy& enemy) {
        const engine::Vec3 p = enemy.transform().position();
        const float d = engine::Vec2{p.x, p.y}.Length();
        if (enemy.IsEnemy() && d < kSightDistance && d < nearestUnit) {
            nearestUnit = d;
            unit = {p.x, p.y};
        }
    });
    if (nearestUnit < kDangerDistance) return unit;
    float nearestPickup = std::numeric_limits<float>::max();
    engine::Vec2 pickup;
    runtime.ForEachObjectOfType<Item>([&](const Item& item) {
        const engine::Vec3 p = item.transform().position();
        const float d = engine::Vec2{p.x, p.y}.Length();
        if (d < kSightDistance && d < nearestPickup) {
            nearestPickup = d;
            pickup = {p.x, p.y};
        }
    });
    if (nearestPickup < kSightDistance) return pickup;
    if (nearestUnit < kSightDistance) return unit;
    return std::nullopt;
}

bool Bot::PumpEvents(engine::Runtime& runtime) {
    if (!inner().PumpEvents(runtime)) return false;
    // A full-screen ad covers the game; the simulated viewer deals with it.
    if (engine::PlatformServices::haltsGame()) return true;
    GameStateMgr* states = States();
    if (!states) {
        _idleFrames = 0;
        return true;
    }
    if (states->IsCurrState(GameStates::Playing) || _gestureStep > 0) {
        _idleFrames = 0;
        Play(runtime);
    } else if (states->IsCurrState(GameStates::Death)) {
        StartStage(runtime, kAfterDeathWait);
    } else if (!states->IsCurrState(GameStates::TransToPlay) && !states->IsCurrState(GameStates::Pause)) {
        StartStage(runtime, kStartWait);
    }
    return true;
}

void Bot::Play(engine::Runtime& runtime) {
    engine::SceneObject* canvas = runtime.Find(kCanvasName);
    engine::UiRoot* root = canvas ? canvas->GetComponent<engine::UiRoot>() : nullptr;
    if (_gestureStep == 1) {
        Run(engine::PointerCommandLine(engine::PointerPhase::Move, _dragTo));
        _gestureStep = 2;
        return;
    }
    if (_gestureStep == 2) {
        Run(engine::PointerCommandLine(engine::PointerPhase::Up, _dragTo));
        _gestureStep = 0;
        _cooldown = kShotPause + static_cast<int>(_random() % (kShotJitter + 1));
        return;
    }
    if (_cooldown > 0) {
        --_cooldown;
        return;
    }
    if (!root) return;
    const auto target = ChooseTarget(runtime);
    if (!target) return;
    const engine::Vec2 aim = *target * (1.0f / target->Length());
    const engine::UiCamera& cam = root->camera();
    Run(engine::PointerCommandLine(engine::PointerPhase::Down, cam.UiToScreen(kPressPoint)));
    _dragTo = cam.UiToScreen(kPressPoint + aim * kDragPoints);
    _gestureStep = 1;
}

// Nothing is running: no popup to wait for, so press start once the screen has settled.
void Bot::StartStage(engine::Runtime& runtime, int wait) {
    if (PopupOpen()) {
        _idleFrames = 0;
        return;
    }
    if (++_idleFrames < wait) return;
    _idleFrames = 0;
    Run(GoButtonShown(runtime) ? std::string("click ") + kGoButton : std::string("play"));
}

void Bot::Run(const std::string& command) { _commands.Parse(command)(_commands); }

}  // namespace og
