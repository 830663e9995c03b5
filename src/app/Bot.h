#pragma once
// The built-in player (--bot). It sits where a player's hands are: after the backend's own
// events each frame it presses, drags and lifts the pointer and clicks widgets through what
// the scenario commands call (no text to build and parse), the same input a finger gives. It only looks at the game to
// decide.
//
// In play it drags the joystick toward the hostile unit closest to the planet, or toward a
// pickup while no unit is close; between shots it waits a while, as a person does. At the
// result popup it waits for the countdown. With no stage running it presses the lobby's
// "GoBt", or, while the game has no lobby page, starts a stage as the "play" command does.
// Its own random source (from the run's seed) varies its pace, so its choices never touch
// the game's random source: a replay of its input without the bot gives the same game.
// A skill profile (BotSkill) sets its reaction, aim, pace, taste for pickups and continues.

#include <cstdint>
#include <optional>
#include <random>

#include "app/BotSkill.h"
#include "engine/core/Math.h"
#include "engine/runtime/BackendDecorator.h"

namespace engine {
class ScenarioRunner;
class UiRoot;
}  // namespace engine

namespace og {

class Bot final : public engine::BackendDecorator {
public:
    // A hostile unit this close to the planet (world units) goes before any pickup.
    static constexpr float kDangerDistance = 3.2f;
    // Units and pickups farther out are off the screen and ignored.
    static constexpr float kSightDistance = 6.5f;
    // Frames without a running stage before starting one; after a death the result popup
    // has first to come (2 s) and go.
    static constexpr int kStartWait = 60;
    static constexpr int kAfterDeathWait = 240;

    // `commands` takes the bot's input, and notes its "play" as the command does.
    Bot(engine::Backend& inner, engine::ScenarioRunner& commands, uint64_t seed, BotSkill skill = {});

    bool PumpEvents(engine::Runtime& runtime) override;

    // The world direction to aim at this frame, if any (exposed for tests). Without
    // `pickups` it looks only at units.
    static std::optional<engine::Vec2> ChooseTarget(engine::Runtime& runtime, bool pickups = true);

private:
    void Play(engine::Runtime& runtime);
    void Press(engine::UiRoot& root, engine::Vec2 target);
    void AfterDeath(engine::Runtime& runtime);
    void StartStage(engine::Runtime& runtime, int wait);
    // True with probability `chance`; draws from the random source only when it is neither
    // 0 nor 1, so the default profile's draws stay the same.
    bool Chance(float chance);

    engine::ScenarioRunner& _commands;
    BotSkill _skill;
    std::mt19937_64 _random;
    int _cooldown = 0;
    int _seenFor = 0;           // frames a target has been in sight, towards the reaction
    bool _chasePickups = true;  // decided after each shot
    bool _continueDecided = false;
    int _gestureStep = 0;  // 0 none, 1 pressed, 2 dragged
    engine::Vec2 _dragTo;  // screen pixels
    int _idleFrames = 0;
};

}  // namespace og
