/*
 * Fades two shader values over time across the renderers collected from an owner. SetRimColor and
 * Hide only set a start value and a flag; Update then lowers each active value by the frame time
 * and writes it to the materials, and the two effects may run together. SetOwner must come first,
 * since without a live owner Update does nothing.
 */
#include "effects/VisualShader.h"

#include <utility>

#include "base/TimeMgr.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Renderer.h"

namespace og {

void VisualShader::SetOwner(engine::Transform& owner) {
    _owner = &owner.gameObject();
    CollectRenderer(owner.gameObject());
    _activeRimPower = false;
}

// Parents come before their children. The list holds weak references, so a renderer destroyed
// later is skipped when values are written.
void VisualShader::CollectRenderer(engine::SceneObject& obj) {
    for (const auto& component : obj.components())
        if (auto* renderer = dynamic_cast<engine::Renderer*>(component.get())) _rendererList.emplace_back(renderer);
    for (engine::Transform* child : obj.transform().children()) CollectRenderer(child->gameObject());
}

void VisualShader::SetFloat(const char* name, float value) {
    for (const auto& renderer : _rendererList)
        if (engine::Renderer* r = renderer.Get()) r->material().SetFloat(name, value);
}

void VisualShader::SetRimColor(engine::Color color) {
    _power = 1.0f;
    for (const auto& renderer : _rendererList)
        if (engine::Renderer* r = renderer.Get()) r->material().SetColor("_RimColor", color);
    _activeRimPower = true;
}

// Calling again during a fade restarts it from full alpha and drops the earlier callback without
// running it.
void VisualShader::Hide(VoidCallback cb) {
    _cb = std::move(cb);
    _alpha = 1.0f;
    _activeHide = true;
}

void VisualShader::Update() {
    // If the owner never returns, a pending Hide callback does not run.
    if (!_owner) return;  // paused while the owner is gone
    const float dt = TimeMgr::DeltaTime();
    if (_activeRimPower) ProcessRimPower(dt);
    if (_activeHide) ProcessHide(dt);
}

void VisualShader::ProcessRimPower(float dt) {
    _power -= kFadePerSecond * dt;
    // Clamping before the write leaves the material at exactly 0, not at the small negative value
    // the last step may reach.
    if (_power <= 0.0f) {
        _power = 0.0f;
        _activeRimPower = false;
    }
    SetFloat("_RimPower", _power);
}

void VisualShader::ProcessHide(float dt) {
    _alpha -= kFadePerSecond * dt;
    if (_alpha <= 0.0f) {
        _alpha = 0.0f;
        _activeHide = false;
        // The callback is moved out before it runs, so one that calls Hide again keeps the new
        // callback it sets.
        if (VoidCallback cb = std::exchange(_cb, nullptr)) cb();
    }
    SetFloat("_Alpha", _alpha);
}

}  // namespace og
