#pragma once
// A burst of shards flying out from a point and fading: a unit's kill, the planet's debris
// (with a flash of the whole picture).
// The shards leave at evenly spaced angles, not random ones, so a burst takes nothing from
// the game's random source and a seeded game plays the same with it. Taken from the object
// pool; goes back by itself once faded.

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"
#include "gameplay/PlayContext.h"

namespace og {

class Burst final : public engine::Component {
public:
    const PlayContext* context = &PlayContext::None();  // its pool takes it back
    float speed = 2.0f;                                 // world units a second, at scale 1
    float duration = 0.4f;                              // seconds until faded
    float flash = 0.0f;                                 // a white flash over the whole picture at first, this strong
    static constexpr float kFlashSeconds = 0.35f;

    // The shards' place and alpha `t` seconds in, for shard `index` of `count`.
    static engine::Vec3 ShardOffset(int index, int count, float distance);
    static float Alpha(float t, float duration) { return t >= duration ? 0.0f : 1.0f - t / duration; }

protected:
    void OnEnable() override;

private:
    engine::Routine Fly();
};

}  // namespace og
