#pragma once
// Small gameplay services shared by the play field.

#include "engine/core/Math.h"

namespace og {

class ContentsUtil {
public:
    // One screen-space shock wave at a world position, unless the player turned effects off.
    // radius and speed in world units (per second); amplitude is the distortion strength.
    static void PlayShockWave(engine::Vec3 pos, float radius, float speed, float amplitude);
};

}  // namespace og
