#pragma once
// Test helpers for the trigger world: a component that logs "Receiver<Other" for each
// contact it is told of (and runs an optional reaction), and a fixture that builds
// objects with colliders.

#include <functional>
#include <string>
#include <utility>

#include "Recorder.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"

namespace enginetest {

class TriggerProbe : public engine::Component {
public:
    explicit TriggerProbe(HookLog& log) : _log(log) {}
    std::function<void(engine::Collider2D& other)> onEnter;
    // Where the object stood when it was told, and whether that was inside a fixed step.
    engine::Vec3 positionAtContact;
    bool inFixedStep = false;

protected:
    void OnTriggerEnter2D(engine::Collider2D& other) override {
        _log.push_back(gameObject().name() + "<" + other.gameObject().name());
        positionAtContact = transform().position();
        inFixedStep = runtime().time().inFixedStep;
        if (onEnter) onEnter(other);
    }

private:
    HookLog& _log;
};

class PhysicsTest : public RuntimeTest {
protected:
    static constexpr float kStep = engine::FrameTime::kFixedDeltaTime;

    engine::SceneObject& Circle(std::string name, engine::Vec2 at, float radius = 0.5f) {
        engine::SceneObject& o = rt.CreateObject(std::move(name));
        o.transform().SetPosition(at);
        o.AddComponent<engine::CircleCollider2D>().SetRadius(radius);
        o.AddComponent<TriggerProbe>(log);
        return o;
    }
    engine::SceneObject& Box(std::string name, engine::Vec2 at, engine::Vec2 size = {1, 1}) {
        engine::SceneObject& o = rt.CreateObject(std::move(name));
        o.transform().SetPosition(at);
        o.AddComponent<engine::BoxCollider2D>().SetSize(size);
        o.AddComponent<TriggerProbe>(log);
        return o;
    }
    static TriggerProbe& Probe(engine::SceneObject& o) { return *o.GetComponent<TriggerProbe>(); }
    void FixedSteps(int count) {
        for (int i = 0; i < count; ++i) rt.Step(kStep);
    }
};

}  // namespace enginetest
