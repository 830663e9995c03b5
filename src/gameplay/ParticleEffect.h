#pragma once
// A particle effect played together with UI tweens: in the world, or hosted in a popup's
// drawing order by the UI effect-emitter widget on the same object.

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/Tweener.h"

namespace engine {
class Panel;
class Transform;
}  // namespace engine

namespace og {

// One UI tween of an effect.
struct TweenerInfo {
    engine::Ref<engine::Tweener> Tweener;

    // From its beginning, forward; nothing without a tween.
    void Play();
};

// What an effect's owner passes along with it: nothing, or an (index, value) pair.
struct EffectData {
    virtual ~EffectData() = default;
};

struct InputEffectData final : EffectData {
    InputEffectData(int32_t index, int32_t value) : _index(index), _value(value) {}
    int32_t _index;
    int32_t _value;
};

class ParticleEffect final : public engine::Component {
public:
    std::vector<TweenerInfo> _tweeners;
    engine::Vec3 _scale = engine::Vec3::One();

    // Plays the particle system on this object (or its first below) and restarts every tween.
    void PlayInScene();
    // Hands target, panel and depth to the emitter widget on this object, scales the object
    // and every particle system below it to `_scale`, and restarts every tween.
    void SetTargetUiTransform(engine::Transform* targetUiTf, engine::Panel* parentPanel, int baseDepth);

private:
    void RestartTweens();
};

}  // namespace og
