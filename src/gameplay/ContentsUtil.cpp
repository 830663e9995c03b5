#include "gameplay/ContentsUtil.h"

#include "engine/render/ScreenEffects.h"
#include "game/GameMgrUtil.h"

namespace og {

void ContentsUtil::PlayShockWave(engine::Vec3 pos, float radius, float speed, float amplitude) {
    const GameInfo* records = GameMgrUtil::gameInfo();
    if (records && records->etcInfo().EffectOff()) return;
    engine::ScreenEffects::Current().PlayShockWave({pos, radius, speed, amplitude});
}

}  // namespace og
