#pragma once
// The scenario command "play": starts a stage as the lobby's Go button does.

namespace engine {
class ScenarioRunner;
}

namespace og {

// "play" starts a stage, "play tutorial" the tutorial; nothing happens (a warning) before
// the game manager has the player's records.
void AddPlayCommand(engine::ScenarioRunner& runner);
// What "play" (or "play tutorial") does when it runs.
void RunPlayCommand(engine::ScenarioRunner& runner, bool tutorial);

}  // namespace og
