#pragma once
// Drives the rim-light flash and the fade-out of an object's materials. A plain object: its
// owner creates it and calls Update every frame. Both effects last half a second.

#include <vector>

#include "base/Callbacks.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class Renderer;
class SceneObject;
class Transform;
}  // namespace engine

namespace og {

class VisualShader {
public:
    static constexpr float kFadePerSecond = 2.0f;

    // Takes the renderers of `owner` and all its descendants (the owner first) and stops a
    // rim flash.
    void SetOwner(engine::Transform& owner);
    // Sets "_RimColor" and starts the rim flash from full power.
    void SetRimColor(engine::Color color);
    // Starts the fade-out; `cb` runs once when it ends.
    void Hide(VoidCallback cb);
    void Update();

    float power() const { return _power; }
    float alpha() const { return _alpha; }

private:
    void CollectRenderer(engine::SceneObject& obj);
    void SetFloat(const char* name, float value);
    void ProcessRimPower(float dt);
    void ProcessHide(float dt);

    engine::Ref<engine::SceneObject> _owner;
    std::vector<engine::Ref<engine::Renderer>> _rendererList;
    float _power = 0.0f;
    float _alpha = 1.0f;
    bool _activeRimPower = false;
    bool _activeHide = false;
    VoidCallback _cb;
};

}  // namespace og
