/*
 * Moves a label through one showing: SetEffect activates it, records whom to follow, restarts the
 * tween and places it, Update keeps it over its object, and EndPos hides it and hands it back to
 * the manager. Subclasses change the text through SetLabel and the placement through OnUpdate.
 */
#include "gameplay/LabelEffect.h"

#include "effects/WorldToUiPoint.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Label.h"
#include "engine/ui/TweenVector.h"
#include "engine/ui/UiCamera.h"
#include "gameplay/LabelEffectMgr.h"

namespace og {

namespace {
// How far above its object's origin a label floats, in world units.
constexpr float kLabelRaise = 0.8f;
}  // namespace

void LabelEffect::SetParts(engine::Label* damageLabel, engine::TweenPosition* twPos) {
    _damageLabel = damageLabel;
    _twPos = twPos;
}

// The object is held by a reference that reads as null once it is destroyed, so the transform is
// looked up each time instead of being stored.
engine::Transform* LabelEffect::ownerTf() const {
    engine::SceneObject* owner = _ownerTf.Get();
    return owner ? &owner->transform() : nullptr;
}

void LabelEffect::Awake() {
    // Joins the camera without keeping the world placement; rotation and scale are then reset to
    // fit the new parent.
    if (engine::UiCamera* camera = _uiCamera.Get()) transform().SetParent(&camera->transform(), false);
    transform().SetLocalRotation({});
    transform().SetLocalScale(engine::Vec3::One());
    OnAwake();
}

void LabelEffect::SetEffect(LabelEffectMgr& owner, engine::Transform* ownerTransform, const std::string& damage,
                            engine::Color color) {
    gameObject().SetActive(true);
    _owner = &owner;
    _ownerTf = ownerTransform ? &ownerTransform->gameObject() : nullptr;
    _following = ownerTransform != nullptr;
    if (engine::TweenPosition* tween = _twPos.Get()) {
        tween->ResetToBeginning();
        tween->PlayForward();
    }
    SetLabel(damage, color);
    // Placed at once, not at the next Update; without an owner the label stays where it is.
    OnUpdate();
}

void LabelEffect::SetLabel(const std::string& value, engine::Color color) {
    if (engine::Label* text = _damageLabel.Get()) {
        text->SetText(value);
        text->SetColor(color);
    }
}

void LabelEffect::Update() {
    if (_following) OnUpdate();
}

void LabelEffect::OnUpdate() {
    const engine::Transform* followed = ownerTf();
    const engine::UiCamera* camera = _uiCamera.Get();
    // If the followed object disappears, the label keeps its last position until the tween ends.
    if (!followed || !camera) return;
    transform().SetPosition(WorldToUiPoint(*camera, followed->position() + engine::Vec3{0.0f, kLabelRaise, 0.0f}));
}

void LabelEffect::EndPos() {
    _following = false;
    _ownerTf.Reset();
    gameObject().SetActive(false);
    // Comes last: once on the free list the label may be handed out again, so its old state must
    // be cleared by then.
    if (_owner) _owner->ReleaseEffect(*this);
}

}  // namespace og
