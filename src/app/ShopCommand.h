#pragma once
// The scenario command "shop": opens the shop as the lobby's shop button does.

namespace engine {
class ScenarioRunner;
}

namespace og {

// Nothing happens (a warning) before the game scene runs.
void AddShopCommand(engine::ScenarioRunner& runner);

}  // namespace og
