#pragma once
// The game scene's play field: planet with shield and turret, the ship holder, the walls,
// the spawn ring, the camera, the joystick's canvas and the object pool with its templates.

#include "effects/CameraResolution.h"
#include "gameplay/PlayContext.h"
#include "gameplay/PlayField.h"

namespace og {

// The play field is portrait: the main camera keeps 9:16 on any screen.
inline constexpr CameraFit kPlayFieldFit{false, 9.0f, 16.0f};

// Builds the play field into the scene being loaded, its components and pooled templates
// handed `context`, which outlives the scene; one pooled template per enemy record is
// registered on the way (none, with an error, when the enemy table cannot be loaded). The
// main camera fits itself to the screen with `fit`.
PlayField BuildPlayField(engine::Runtime& runtime, const PlayContext& context, const CameraFit& fit = kPlayFieldFit);

}  // namespace og
