#pragma once
// Registers the game's scenes and object templates with a runtime.

#include "game/PlayFieldBuilder.h"

namespace engine {
class Runtime;
}

namespace og {

// `cameraFit` is the game scene's choice for fitting its main camera to the screen.
void RegisterGameContent(engine::Runtime& runtime, const CameraFit& cameraFit = kPlayFieldFit);

}  // namespace og
