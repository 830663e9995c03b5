#pragma once
// Small gameplay services shared by the play field.

#include "engine/core/Math.h"

namespace og {

class GameInfo;

class ContentsUtil {
public:
    // One screen-space shock wave at a world position, unless the player's `records` turn
    // effects off (none: on). radius and speed in world units (per second); amplitude is
    // the distortion strength.
    static void PlayShockWave(const GameInfo* records, engine::Vec3 pos, float radius, float speed, float amplitude);
};

}  // namespace og
