#pragma once
// The 2D trigger world of one World, on Box2D. It runs as a fixed-step hook, after every
// FixedUpdate of the step:
//
//   1. each active Rigidbody2D moves its object by velocity × dt;
//   2. each attached collider takes its object's pose and scale (a moved object teleports);
//   3. Box2D's broad phase pairs moved fixtures and its contacts test the pairs (no solver
//      runs: nothing here is simulated); begin events are copied out;
//   4. the events are delivered: OnTriggerEnter2D(other) to every active and enabled
//      component on each side's object, first side A, then side B.
//
// Any two colliders on different objects whose filters let them meet report, whatever moves
// them; two on one object never do. A contact reports once when it begins; it begins again only after one side was
// detached (disabled, deactivated) and attached again. Delivery is safe against anything a
// hook does: a side whose collider was detached, re-attached or marked for destruction by
// an earlier hook receives nothing, and a side is told only of an `other` that is still
// the same attachment (it may have been detached by then). Objects marked for destruction
// leave the world before the next step, though they live until the end of the frame.
//
// Box2D bodies are internal: every collider has its own awake dynamic sensor body (the
// only kind Box2D reports for in every pairing), and its fixture's user data is the
// collider's generation-counted handle, never a raw pointer.

#include <cstddef>
#include <cstdint>
#include <memory>

#include "engine/core/World.h"

namespace engine {

class Collider2D;
class Rigidbody2D;

class PhysicsWorld final : public FixedStepHook {
public:
    // Registers itself as a fixed-step hook of `world` for its whole life.
    explicit PhysicsWorld(World& world);
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    void FixedStep(float dt) override;

    // Room for `colliders` attached at once and as many contacts beginning in one step, so
    // attaching and stepping up to there grows none of this world's own lists, and Box2D
    // has memory for as many bodies and contacts.
    void Reserve(size_t colliders);

    // Colliders in the world now.
    size_t colliderCount() const;
    // Contacts Box2D holds now, touching or not; for checks that nothing leaks.
    size_t contactCount() const;

private:
    friend class Collider2D;
    friend class Rigidbody2D;
    struct Impl;

    void Add(Collider2D& collider);
    void Remove(Collider2D& collider);
    void Add(Rigidbody2D& body);
    void Remove(Rigidbody2D& body);
    void Integrate(float dt);
    void SyncColliders();
    void FindContacts();
    void Dispatch();
    static void Deliver(Collider2D& receiver, uint32_t life, Collider2D& other, uint32_t otherLife);
    static bool Leaving(const Collider2D& collider);
    static void Refilter(Collider2D& collider);
    void MarkShapeChanged(const Collider2D& collider);
    void TakeBox2DRoom(size_t colliders);

    World& _world;
    std::unique_ptr<Impl> _impl;
};

}  // namespace engine
