/*
 * Plays the game by feeding pointer input and widget clicks to the scenario runner. PumpEvents
 * runs the real backend first, then lets the game's state choose between playing, handling a death
 * and starting a stage. One shot is a gesture spread over frames: Press puts the pointer down, and
 * the next two calls of Play move it and lift it. _seenFor times the reaction both to targets and
 * to the continue button, and _idleFrames times the wait before a start.
 */
#include "app/Bot.h"

#include <cmath>
#include <limits>
#include <utility>

#include "app/PlayCommand.h"
#include "engine/core/SceneObject.h"
#include "engine/runtime/Runtime.h"
#include "engine/script/PointerCommands.h"
#include "engine/script/ScenarioScript.h"
#include "engine/services/PlatformServices.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiRoot.h"
#include "game/GameMgr.h"
#include "gameplay/Enemy.h"
#include "gameplay/GameStateMgr.h"
#include "gameplay/Item.h"
#include "ui/PopupManager.h"

namespace og {

namespace {
constexpr const char* kCanvasName = "PlayCanvas";
constexpr const char* kGoButton = "GoBt";
constexpr const char* kContinueButton = "ContinueBt";
// Where the thumb goes down on the joystick's area and how far it drags (UI points).
constexpr engine::Vec2 kPressPoint{0.0f, -500.0f};
constexpr float kDragPoints = 150.0f;

// Null stands for "not in a stage's UI", which PumpEvents answers by clearing the idle count and
// doing nothing else.
GameStateMgr* States() {
    const GameMgr* mgr = GameMgr::Instance();
    return mgr && mgr->isInGameUi() ? mgr->gameStateMgr() : nullptr;
}

bool PopupOpen() { return PopupManager::HasInstance() && PopupManager::Instance()->ExistPopup(); }

// A button, when it is there to be pressed.
bool ButtonShown(engine::Runtime& runtime, const char* name) {
    engine::SceneObject* object = engine::UiRoot::FindObject(runtime, name);
    const auto* button = object ? object->GetComponent<engine::Button>() : nullptr;
    return button && button->isActiveAndEnabled() && button->interactable();
}

}  // namespace

Bot::Bot(engine::Backend& inner, engine::ScenarioRunner& commands, uint64_t seed, BotSkill skill)
    : BackendDecorator(inner), _commands(commands), _skill(std::move(skill)), _random(seed) {}

// Distances are taken from the world's origin. With pickups allowed, a unit at 5 and a pickup at 6
// give the pickup, since 5 is not under kDangerDistance; a unit at 3 wins over any pickup.
std::optional<engine::Vec2> Bot::ChooseTarget(engine::Runtime& runtime, bool pickups) {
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
    // The maximum float means no unit was found, so it fails both distance tests without a
    // separate flag.
    if (nearestUnit < kDangerDistance || !pickups)
        return nearestUnit < kSightDistance ? std::optional(unit) : std::nullopt;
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
    // False from the inner backend is passed on at once, before the bot adds input of its own.
    if (!inner().PumpEvents(runtime)) return false;
    // A full-screen ad covers the game; the simulated viewer deals with it.
    if (engine::PlatformServices::haltsGame()) return true;
    GameStateMgr* states = States();
    if (!states) {
        _idleFrames = 0;
        return true;
    }
    // A gesture under way is finished even if play has just ended; otherwise the pointer would
    // stay down on the next screen.
    if (states->IsCurrState(GameStates::Playing) || _gestureStep > 0) {
        _idleFrames = 0;
        Play(runtime);
    } else if (states->IsCurrState(GameStates::Death)) {
        AfterDeath(runtime);
    } else if (!states->IsCurrState(GameStates::TransToPlay) && !states->IsCurrState(GameStates::Pause)) {
        StartStage(runtime, kStartWait);
    }
    return true;
}

void Bot::Play(engine::Runtime& runtime) {
    engine::SceneObject* canvas = runtime.Find(kCanvasName);
    engine::UiRoot* root = canvas ? canvas->GetComponent<engine::UiRoot>() : nullptr;
    // One step a frame, so that down, move and up arrive in separate frames. These steps come
    // before the cooldown and the root check because the pointer must be lifted whatever those
    // say.
    if (_gestureStep == 1) {
        _commands.FeedPointer(engine::PointerPhase::Move, _dragTo);
        _gestureStep = 2;
        return;
    }
    if (_gestureStep == 2) {
        _commands.FeedPointer(engine::PointerPhase::Up, _dragTo);
        _gestureStep = 0;
        // The + 1 makes the jitter inclusive and keeps the divisor from being zero. A pause of 28
        // with a jitter of 20 gives 28 to 48 frames.
        _cooldown = _skill.shotPause + static_cast<int>(_random() % (static_cast<uint64_t>(_skill.shotJitter) + 1));
        _chasePickups = Chance(_skill.pickupChance);
        return;
    }
    // Play is running again, so the next result popup gets a decision of its own.
    _continueDecided = false;
    if (_cooldown > 0) {
        --_cooldown;
        return;
    }
    if (!root) return;
    const auto target = ChooseTarget(runtime, _chasePickups);
    if (!target) {
        _seenFor = 0;
        return;
    }
    // With 12 reaction frames the press comes on the 13th frame in a row with a target. The count
    // is for having some target, not the same one, and losing sight of all of them restarts it.
    if (++_seenFor <= _skill.reactionFrames) return;
    _seenFor = 0;
    Press(*root, *target);
}

void Bot::Press(engine::UiRoot& root, engine::Vec2 target) {
    engine::Vec2 aim = target * (1.0f / target.Length());
    // Without an aim error nothing is drawn, so the random sequence isn't shifted for such
    // profiles.
    if (_skill.aimErrorDegrees > 0.0f) {
        std::uniform_real_distribution<float> error(-_skill.aimErrorDegrees, _skill.aimErrorDegrees);
        const float radians = error(_random) * engine::kDeg2Rad;
        aim = {aim.x * std::cos(radians) - aim.y * std::sin(radians),
               aim.x * std::sin(radians) + aim.y * std::cos(radians)};
    }
    const engine::UiCamera& cam = root.camera();
    _commands.FeedPointer(engine::PointerPhase::Down, cam.UiToScreen(kPressPoint));
    // The drag has a fixed length, so only the target's direction counts. Aiming straight up, (0,
    // 1), ends at (0, -350) in UI points, which the camera turns into screen pixels.
    _dragTo = cam.UiToScreen(kPressPoint + aim * kDragPoints);
    _gestureStep = 1;
}

// At the result popup: take the continue when the profile wants it (decided once per
// popup, after the reaction time), otherwise wait for the countdown and start again.
void Bot::AfterDeath(engine::Runtime& runtime) {
    // Once a continue has been declined, or clicked without bringing play back, control goes on to
    // StartStage, which waits for the popup to close.
    if (ButtonShown(runtime, kContinueButton) && !_continueDecided) {
        if (++_seenFor <= _skill.reactionFrames) return;
        _seenFor = 0;
        _continueDecided = true;
        if (Chance(_skill.continueChance)) {
            engine::ClickWidget(_commands, kContinueButton);
            return;
        }
    }
    StartStage(runtime, kAfterDeathWait);
}

bool Bot::Chance(float chance) {
    if (chance <= 0.0f) return false;
    if (chance >= 1.0f) return true;
    return std::uniform_real_distribution<float>(0.0f, 1.0f)(_random) < chance;
}

// Nothing is running: no popup to wait for, so press start once the screen has settled.
void Bot::StartStage(engine::Runtime& runtime, int wait) {
    if (PopupOpen()) {
        _idleFrames = 0;
        return;
    }
    // A wait of 60 acts on the 60th call. The count is cleared before acting, so a press that has
    // no effect is tried again after another full wait.
    if (++_idleFrames < wait) return;
    _idleFrames = 0;
    if (ButtonShown(runtime, kGoButton))
        engine::ClickWidget(_commands, kGoButton);
    else
        RunPlayCommand(_commands, false);
}

}  // namespace og
