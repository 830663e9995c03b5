#pragma once
// Glides its object's local position to a target, by SpringStep each frame, then stops and
// runs onFinished. Unscaled time unless told otherwise.

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/Signal.h"

namespace engine {

class SceneObject;

class SpringPosition final : public Component {
public:
    Signal<> onFinished;

    // Starts (or retargets) the spring of `object`, adding the component when it has none.
    static SpringPosition& Begin(SceneObject& object, Vec3 target, float strength);

    Vec3 target() const { return _target; }
    float strength() const { return _strength; }
    bool moving() const { return _moving; }
    bool ignoreTimeScale() const { return _ignoreTimeScale; }
    void SetIgnoreTimeScale(bool on) { _ignoreTimeScale = on; }

protected:
    void Update() override;

private:
    Vec3 _target;
    float _strength = 10.0f;
    bool _moving = false;
    bool _ignoreTimeScale = true;
};

}  // namespace engine
