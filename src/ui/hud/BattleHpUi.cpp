/*
 * Keeps a hit-point bar over its owner by mapping a point above it onto the UI each frame. The
 * game's UI root gives both the camera to sit under and the mapping.
 */
#include "ui/hud/BattleHpUi.h"

#include "engine/runtime/Runtime.h"
#include "engine/ui/UiCamera.h"
#include "ui/GameActions.h"
#include "ui/UiRootCtrl.h"

namespace og {

const UiRootCtrl* BattleHpUi::GameRoot() {
    // A root not found yet is looked for again at the next call.
    if (!_gameRoot) {
        const GameActions* mgr = GameActions::Find();
        _gameRoot = mgr ? mgr->gameUi() : nullptr;
    }
    return _gameRoot.Get();
}

void BattleHpUi::Start() {
    const UiRootCtrl* root = GameRoot();
    const engine::UiCamera* camera = root ? root->UiCam() : nullptr;
    if (!camera) return;
    transform().SetParent(&camera->transform(), false);
    transform().SetLocalRotation(engine::Quat::Identity());
    transform().SetLocalScale(engine::Vec3::One());
}

void BattleHpUi::UpdatePos() {
    const engine::SceneObject* owner = _ownerTf.Get();
    const UiRootCtrl* root = GameRoot();
    if (!owner || !root) return;
    // The raise is added in world space before mapping: an owner at y 2 is mapped from y 2.5.
    transform().SetPosition(root->WorldToUiPoint(owner->transform().position() + engine::Vec3{0.0f, kRaise, 0.0f}));
}

void BattleHpUi::DestroyUi() { runtime().Destroy(gameObject()); }

}  // namespace og
