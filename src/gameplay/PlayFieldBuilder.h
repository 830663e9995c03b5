#pragma once
// The game scene's play field: planet with shield and turret, the ship holder, the walls,
// the spawn ring, the camera, the joystick's canvas and the object pool with its templates.

#include "gameplay/PlayField.h"

namespace og {

// Registers the pooled templates that do not depend on tables.
void RegisterPlayFieldTemplates(engine::Runtime& runtime);
// Builds the play field into the scene being loaded; one pooled template per enemy record is
// registered on the way (none, with an error, when the enemy table cannot be loaded).
PlayField BuildPlayField(engine::Runtime& runtime);

}  // namespace og
