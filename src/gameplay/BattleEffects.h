#pragma once
// Small components of the play field's effects.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "gameplay/PlayContext.h"

namespace engine {
class Animator;
class Renderer;
}  // namespace engine

namespace og {

// On a pooled particle object: gives the object back to the pool when its particles stop.
class ParticleSystemCallback final : public engine::Component {
public:
    const PlayContext* context = &PlayContext::None();

protected:
    void Awake() override;
};

// A one-shot animated effect: removes its object once its animator leaves the state "Play".
class Effect final : public engine::Component {
public:
    static constexpr const char* kPlayState = "Play";

protected:
    void Start() override;
    void Update() override;

private:
    engine::Ref<engine::Animator> _ani;
};

// Scrolls its renderer's texture sideways.
class Cloud final : public engine::Component {
public:
    engine::Renderer* _renderer = nullptr;
    float _scrollSpd = 0.5f;  // texture widths per second

protected:
    void Update() override;

private:
    float _offset = 0.0f;
};

// Turns its object steadily about z.
class Rotate final : public engine::Component {
public:
    float speed = 0.0f;      // degrees per physics step
    float Rotataion = 0.0f;  // accumulated degrees

protected:
    void FixedUpdate() override;
};

}  // namespace og
