#pragma once
// Jitters an object's local position for a while: an offset on one update, home on the
// next. A plain object: its owner creates it and calls Update every frame.

#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class SceneObject;
}

namespace og {

class ObjectShaking {
public:
    void Init(engine::SceneObject& owner);
    // Offsets of up to power / 10 units for `time` seconds.
    void SetShaking(int power, float time);
    void Update();
    bool shaking() const { return _shaking; }

private:
    void SetLocal(engine::Vec2 p);

    engine::Ref<engine::SceneObject> _transform;
    engine::Vec2 _origPos;
    int _shakingPower = 0;
    float _shakingTime = 0.0f;
    bool _shaking = false;
    bool _shakingApply = false;
};

}  // namespace og
