#pragma once
// The game's name and logo: the pre-game screen shows it, and the game scene's opening fade
// carries it over as the lobby appears.

namespace engine {
class Runtime;
class SceneObject;
class UiTexture;
}  // namespace engine

namespace og {

// An empty "TitleLogo" picture of the logo's shape under `parent`, drawn at `depth`.
engine::UiTexture& TitleLogo(engine::Runtime& rt, engine::SceneObject& parent, int depth);
// Shows the "title_logo" image of the player's language on it.
void ShowTitleLogo(engine::UiTexture& logo);

}  // namespace og
