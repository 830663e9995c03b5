#pragma once
// The scenario command "play": starts a stage as the lobby's Go button does.

namespace engine {
class ScenarioRunner;
}

namespace og {

// "play" starts a stage, "play tutorial" the tutorial; nothing happens (a warning) before
// the game manager has the player's records.
void AddPlayCommand(engine::ScenarioRunner& runner);

}  // namespace og
