/*
 * Checks the player's effect setting and, unless effects are off, hands the shock wave to the
 * current ScreenEffects.
 */
#include "gameplay/ContentsUtil.h"

#include "engine/render/ScreenEffects.h"
#include "state/GameInfo.h"

namespace og {

void ContentsUtil::PlayShockWave(const GameInfo* records, engine::Vec3 pos, float radius, float speed,
                                 float amplitude) {
    if (records && records->etcInfo().EffectOff()) return;
    engine::ScreenEffects::Current().PlayShockWave({pos, radius, speed, amplitude});
}

}  // namespace og
