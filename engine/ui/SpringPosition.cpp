/*
 * Begin arms the spring on an object, and Update then moves that object every frame until
 * SpringStep reports arrival.
 */
#include "engine/ui/SpringPosition.h"

#include "engine/core/World.h"
#include "engine/ui/SpringStep.h"

namespace engine {

SpringPosition& SpringPosition::Begin(SceneObject& object, Vec3 target, float strength) {
    auto* spring = object.GetComponent<SpringPosition>();
    if (!spring) spring = &object.AddComponent<SpringPosition>();
    spring->_target = target;
    spring->_strength = strength;
    spring->_moving = true;
    return *spring;
}

void SpringPosition::Update() {
    if (!_moving) return;
    const FrameTime& time = world().time();
    bool arrived = false;
    transform().SetLocalPosition(SpringStep(transform().localPosition(), _target, _strength,
                                            _ignoreTimeScale ? time.unscaledDeltaTime : time.deltaTime, arrived));
    if (!arrived) return;
    // Cleared before the handlers run, so a handler that calls Begin again keeps its new motion.
    _moving = false;
    onFinished.Invoke();
}

}  // namespace engine
