/*
 * Ends or animates effect objects: pooled particles go back to the pool when they stop, one-shot
 * animations are destroyed, and two movers scroll a texture or turn an object.
 */
#include "gameplay/BattleEffects.h"

#include "data/ResourceMgr.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/render/Animator.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "gameplay/ObjectPool.h"

namespace og {

void ParticleSystemCallback::Awake() {
    auto* particles = gameObject().GetComponent<engine::ParticleSystem>();
    if (!particles) return;
    // The callback holds a Ref, not a bare this, so a stop reported after the component is gone
    // does nothing.
    particles->SetStoppedCallback([self = engine::Ref<ParticleSystemCallback>(this)] {
        ObjectPool* pool = self ? self->context->pool.Get() : nullptr;
        if (self && pool) pool->PoolObject(self->gameObject());
    });
}

void Effect::Start() { _ani = gameObject().GetComponent<engine::Animator>(); }

void Effect::Update() {
    engine::Animator* ani = _ani.Get();
    // destroyRequested keeps a later Update from asking for the same removal again while it is
    // pending.
    if (ani && ani->currentStateName() != kPlayState && !gameObject().destroyRequested())
        ResourceMgr::DestroyGameObj(gameObject());
}

void Cloud::Update() {
    _offset += engine::Time::deltaTime() * _scrollSpd;
    if (_renderer) _renderer->material().SetMainTextureOffset({_offset, 0.0f});
}

void Rotate::FixedUpdate() {
    Rotataion += speed;
    transform().SetEulerAngles({0.0f, 0.0f, Rotataion});
}

}  // namespace og
