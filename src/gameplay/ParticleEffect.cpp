/*
 * Plays an effect in one of two ways: in the world, where its particle system starts directly, or
 * inside a UI panel, where an emitter widget on the same object gets the target and depth. Both
 * ways end by restarting the tweens.
 */
#include "gameplay/ParticleEffect.h"

#include "effects/UIEffectEmitterWidget.h"
#include "engine/core/SceneObject.h"
#include "engine/render/ParticleSystem.h"

namespace og {

void TweenerInfo::Play() {
    engine::Tweener* tween = Tweener.Get();
    if (!tween) return;
    tween->PlayForward();
    tween->ResetToBeginning();  // after choosing forward: the beginning is factor 0
}

void ParticleEffect::PlayInScene() {
    if (auto* particles = gameObject().GetComponentInChildren<engine::ParticleSystem>(true)) particles->Play();
    RestartTweens();
}

void ParticleEffect::SetTargetUiTransform(engine::Transform* targetUiTf, engine::Panel* parentPanel, int baseDepth) {
    // Without the widget the effect still takes its scale and restarts its tweens.
    if (auto* emitter = gameObject().GetComponent<UIEffectEmitterWidget>())
        emitter->SetDepth(targetUiTf, parentPanel, baseDepth);
    transform().SetLocalScale(_scale);
    std::vector<engine::ParticleSystem*> systems;
    gameObject().GetComponentsInChildren<engine::ParticleSystem>(systems, true);
    for (engine::ParticleSystem* system : systems) system->transform().SetLocalScale(_scale);
    RestartTweens();
}

void ParticleEffect::RestartTweens() {
    for (TweenerInfo& info : _tweeners) info.Play();
}

}  // namespace og
