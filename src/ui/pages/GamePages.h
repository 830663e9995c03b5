#pragma once
// The pages of the game scene's UI and its banner message, for the scene UI template.

namespace engine {
class Runtime;
class SceneObject;
}  // namespace engine

namespace og {

class GameUiCtrl;

// Builds the lobby, stage and collection pages and the banner under `root` and hands them
// to `ctrl`. Call before the fade overlay and the popups so those draw above.
void BuildGamePages(engine::Runtime& rt, engine::SceneObject& root, GameUiCtrl& ctrl);

}  // namespace og
