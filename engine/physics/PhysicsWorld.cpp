#include "engine/physics/PhysicsWorld.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine {

namespace {

static_assert(sizeof(uintptr_t) >= 8, "a fixture's user data holds a whole object handle");

// Box2D wants real geometry: a collider scaled to nothing keeps this much.
constexpr float kMinExtent = 1e-4f;

uintptr_t Pack(ObjectHandle handle) { return (static_cast<uintptr_t>(handle.slot) << 32) | handle.generation; }

// Only collider handles are stored in fixtures.
Collider2D* ColliderOf(b2Fixture* fixture) {
    const uintptr_t packed = fixture->GetUserData().pointer;
    const ObjectHandle handle{static_cast<uint32_t>(packed >> 32), static_cast<uint32_t>(packed & 0xFFFFFFFFu)};
    return static_cast<Collider2D*>(handle.Get());
}

struct Pose {
    Vec2 position;
    Quat rotation;
    Vec2 scale;
};

struct WorldPose {
    Vec3 position;
    Quat rotation;
    Vec3 scale;
};

WorldPose ChildPoseOf(const Transform& t);

// Most colliders sit on roots, whose world pose is their local one: that case stays inline.
inline WorldPose WorldPoseOf(const Transform& t) {
    if (!t.parent()) return {t.localPosition(), t.localRotation(), t.localScale()};
    return ChildPoseOf(t);
}

// The transform's own getters walk up the parents once per level for each of position,
// rotation and scale; this walks once, with the same arithmetic, so the values are the same.
WorldPose ChildPoseOf(const Transform& t) {
    const WorldPose up = WorldPoseOf(*t.parent());
    return {up.position + up.rotation * Vec3::Scale(up.scale, t.localPosition()), up.rotation * t.localRotation(),
            Vec3::Scale(up.scale, t.localScale())};
}

Pose PoseOf(const Transform& t) {
    const WorldPose pose = WorldPoseOf(t);
    return {pose.position.XY(), pose.rotation, {pose.scale.x, pose.scale.y}};
}

// The angle about z Box2D takes, in radians.
float AngleOf(Quat rotation) {
    const Vec3 right = rotation * Vec3{1, 0, 0};
    return std::atan2(right.y, right.x);
}

constexpr size_t kPrefetchAhead = 16;

// Writes the collider's extent at this scale into an existing Box2D shape of its kind.
void FitShape(b2Shape& shape, const ColliderShape2D& desc, Vec2 scale) {
    const float sx = std::fabs(scale.x);
    const float sy = std::fabs(scale.y);
    const b2Vec2 center(desc.offset.x * scale.x, desc.offset.y * scale.y);
    if (desc.kind == ColliderShape2D::Kind::Circle) {
        auto& circle = static_cast<b2CircleShape&>(shape);
        circle.m_p = center;
        circle.m_radius = std::max(desc.radius * std::max(sx, sy), kMinExtent);
        return;
    }
    // Box2D rounds polygon corners by its skin; take it off so the box keeps its size.
    const auto half = [](float side) { return std::max(side * 0.5f - b2_polygonRadius, kMinExtent); };
    static_cast<b2PolygonShape&>(shape).SetAsBox(half(desc.size.x * sx), half(desc.size.y * sy), center, 0.0f);
}

b2Filter FilterOf(const Collider2D& collider) {
    b2Filter filter;
    filter.categoryBits = collider.category();
    filter.maskBits = collider.mask();
    return filter;
}

// Registered items know their slot (`indexOf` gives it): remove by moving the last one in.
template <class T, class IndexOf>
void SwapRemove(std::vector<T>& list, size_t slot, IndexOf indexOf) {
    list[slot] = list.back();
    indexOf(list[slot]) = slot;
    list.pop_back();
}

}  // namespace

struct PhysicsWorld::Impl final : b2ContactListener, b2ContactFilter {
    // A begin event, copied out of the step: both sides and the attachment each was in.
    struct Begun {
        Ref<Collider2D> a;
        uint32_t lifeA;
        Ref<Collider2D> b;
        uint32_t lifeB;
    };

    // What Box2D last took from an attached collider's object. The step reads every
    // collider's transform: kept in one dense list, that sweep touches only the transforms.
    struct Synced {
        const Transform* transform;
        Collider2D* collider;
        b2Body* body;
        Vec2 position;
        Quat rotation;  // what `angle` was taken from
        float angle;
        Vec2 scale;
        bool shapeChanged;
    };

    b2World world{b2Vec2(0.0f, 0.0f)};
    std::vector<Synced> colliders;
    std::vector<Rigidbody2D*> bodies;
    std::vector<Begun> begun;          // filled during the step
    std::vector<Begun> delivering;     // the batch being handed to game code
    uint64_t destroyRequestsSeen = 0;  // the runtime's count at the last step

    Impl() {
        world.SetAllowSleeping(false);
        world.SetContinuousPhysics(false);  // sensors never stop a body: nothing to sweep
        world.SetContactListener(this);
        world.SetContactFilter(this);
    }

    void BeginContact(b2Contact* contact) override {
        Collider2D* a = ColliderOf(contact->GetFixtureA());
        Collider2D* b = ColliderOf(contact->GetFixtureB());
        if (a && b) begun.push_back({a, a->_life, b, b->_life});
    }

    bool ShouldCollide(b2Fixture* fixtureA, b2Fixture* fixtureB) override {
        // The layer test first: it is cheap, and in a crowd it turns most pairs down.
        if (!b2ContactFilter::ShouldCollide(fixtureA, fixtureB)) return false;
        const Collider2D* a = ColliderOf(fixtureA);
        const Collider2D* b = ColliderOf(fixtureB);
        return a && b && &a->gameObject() != &b->gameObject();
    }
};

PhysicsWorld::PhysicsWorld(World& world) : _world(world), _impl(std::make_unique<Impl>()) {
    _world.AddFixedStepHook(*this);
}

PhysicsWorld::~PhysicsWorld() {
    _world.RemoveFixedStepHook(*this);
    // Colliders outliving the world (only at runtime teardown) must not touch its bodies.
    for (const Impl::Synced& synced : _impl->colliders) synced.collider->_body = nullptr;
    for (Rigidbody2D* body : _impl->bodies) body->_registered = false;
}

void PhysicsWorld::Reserve(size_t colliders) {
    _impl->colliders.reserve(colliders);
    _impl->begun.reserve(colliders);
    _impl->delivering.reserve(colliders);
    TakeBox2DRoom(colliders);
}

void PhysicsWorld::TakeBox2DRoom(size_t colliders) {
    auto& contacts = const_cast<b2ContactManager&>(_impl->world.GetContactManager());
    // Bodies, fixtures, shapes and contacts come from Box2D's block allocator, a chunk at a
    // time as they peak; blocks taken and given back stay on its free lists. Contacts of
    // every shape pair are a b2Contact with no members of their own.
    b2BlockAllocator& blocks = *contacts.m_allocator;
    const std::array<int32, 6> sizes{sizeof(b2Body),        sizeof(b2Fixture),      sizeof(b2FixtureProxy),
                                     sizeof(b2CircleShape), sizeof(b2PolygonShape), sizeof(b2Contact)};
    std::vector<void*> taken(colliders);
    for (const int32 size : sizes) {
        for (void*& block : taken) block = blocks.Allocate(size);
        for (void* block : taken) blocks.Free(block, size);
    }
    // The broad phase's tree doubles its nodes as proxies peak. Proxies made in an empty tree
    // and destroyed in reverse leave it as it was, with the room: the same ids come out in the
    // same order and the tree takes the same shape. One that holds proxies would not keep its
    // shape, so it is left to grow.
    b2BroadPhase& broadPhase = contacts.m_broadPhase;
    if (broadPhase.GetProxyCount() != 0) return;
    std::vector<int32> proxies(colliders);
    for (size_t i = 0; i < colliders; ++i) {
        const float x = 2.0f * static_cast<float>(i);  // apart, so none pairs up
        b2AABB box;
        box.lowerBound.Set(x, 0.0f);
        box.upperBound.Set(x + 1.0f, 1.0f);
        proxies[i] = broadPhase.CreateProxy(box, nullptr);
    }
    for (auto id = proxies.rbegin(); id != proxies.rend(); ++id) broadPhase.DestroyProxy(*id);
}

size_t PhysicsWorld::colliderCount() const { return _impl->colliders.size(); }

size_t PhysicsWorld::contactCount() const { return static_cast<size_t>(_impl->world.GetContactCount()); }

void PhysicsWorld::Add(Collider2D& collider) {
    if (collider._body || Leaving(collider)) return;
    const Pose pose = PoseOf(collider.transform());
    b2BodyDef def;
    def.type = b2_dynamicBody;  // Box2D reports only pairs with a dynamic body: all are, so every pair does
    def.allowSleep = false;     // a body asleep reports nothing, and teleporting does not wake it
    def.fixedRotation = true;
    def.gravityScale = 0.0f;
    def.position.Set(pose.position.x, pose.position.y);
    def.angle = AngleOf(pose.rotation);
    b2Body* body = _impl->world.CreateBody(&def);

    const ColliderShape2D desc = collider.shape();
    b2CircleShape circle;
    b2PolygonShape box;
    b2Shape& shape = desc.kind == ColliderShape2D::Kind::Circle ? static_cast<b2Shape&>(circle) : box;
    FitShape(shape, desc, pose.scale);
    b2FixtureDef fixture;
    fixture.shape = &shape;
    fixture.isSensor = true;
    fixture.density = 0.0f;
    fixture.userData.pointer = Pack(collider.Handle());
    fixture.filter = FilterOf(collider);
    body->CreateFixture(&fixture);

    collider._body = body;
    ++collider._life;
    collider._worldIndex = _impl->colliders.size();
    _impl->colliders.push_back(
        {&collider.transform(), &collider, body, pose.position, pose.rotation, def.angle, pose.scale, false});
}

void PhysicsWorld::Remove(Collider2D& collider) {
    if (!collider._body) return;
    // Also ends its contacts; never called inside the Box2D step, where game code never runs.
    _impl->world.DestroyBody(collider._body);
    collider._body = nullptr;
    SwapRemove(_impl->colliders, collider._worldIndex,
               [](Impl::Synced& synced) -> size_t& { return synced.collider->_worldIndex; });
}

void PhysicsWorld::Add(Rigidbody2D& body) {
    if (body._registered) return;
    body._registered = true;
    body._worldIndex = _impl->bodies.size();
    _impl->bodies.push_back(&body);
}

void PhysicsWorld::Remove(Rigidbody2D& body) {
    if (!body._registered) return;
    body._registered = false;
    SwapRemove(_impl->bodies, body._worldIndex, [](Rigidbody2D* b) -> size_t& { return b->_worldIndex; });
}

void PhysicsWorld::MarkShapeChanged(const Collider2D& collider) {
    _impl->colliders[collider._worldIndex].shapeChanged = true;
}

void PhysicsWorld::Refilter(Collider2D& collider) {
    // Box2D drops the pairs the new filter ends at its next step. It pairs up only fixtures
    // added or moved, so a move in place makes it look for the pairs the filter opens now,
    // and they begin at the next step like any other.
    b2Body& body = *collider._body;
    body.GetFixtureList()->SetFilterData(FilterOf(collider));
    body.SetTransform(body.GetPosition(), body.GetAngle());
}

bool PhysicsWorld::Leaving(const Collider2D& collider) {
    if (collider._destroyRequested) return true;
    for (const Transform* t = &collider.transform(); t; t = t->parent())
        if (t->gameObject().destroyRequested()) return true;
    return false;
}

void PhysicsWorld::FixedStep(float dt) {
    Integrate(dt);
    SyncColliders();
    FindContacts();
    Dispatch();
}

void PhysicsWorld::FindContacts() {
    // What b2World::Step does for sensors, without its solver: that builds and solves an
    // island for every body (reading the clock for each) only to move nothing, as no Box2D
    // body here has a velocity. Pairs the broad phase found for moved fixtures become
    // contacts, then every contact is tested; begin events come out of the test.
    // Box2D hands out its contact manager only as const; the world holding it is ours.
    auto& contacts = const_cast<b2ContactManager&>(_impl->world.GetContactManager());
    contacts.FindNewContacts();
    contacts.Collide();
}

void PhysicsWorld::Integrate(float dt) {
    for (Rigidbody2D* body : _impl->bodies) {
        if (body->_velocity == Vec2{}) continue;
        Transform& t = body->transform();
        Vec3 p = t.position();
        p.x += body->_velocity.x * dt;
        p.y += body->_velocity.y * dt;
        t.SetPosition(p);
    }
}

void PhysicsWorld::SyncColliders() {
    auto& list = _impl->colliders;
    // Marks for destruction only ever get set, and only through the runtime: with no new
    // request since the last step, no collider here has begun leaving.
    const uint64_t destroyRequests = _world.destroyRequests();
    const bool mayBeLeaving = destroyRequests != _impl->destroyRequestsSeen;
    _impl->destroyRequestsSeen = destroyRequests;
    for (size_t i = 0; i < list.size();) {
        // The transforms lie apart: ask for the poses a few ahead now.
        if (i + kPrefetchAhead < list.size()) list[i + kPrefetchAhead].transform->PrefetchPose();
        Impl::Synced& c = list[i];
        if (mayBeLeaving && Leaving(*c.collider)) {
            Remove(*c.collider);  // moves the last collider into slot i
            continue;
        }
        ++i;
        const Pose pose = PoseOf(*c.transform);
        bool refit = false;
        if (c.shapeChanged || pose.scale != c.scale) {
            FitShape(*c.body->GetFixtureList()->GetShape(), c.collider->shape(), pose.scale);
            c.shapeChanged = false;
            c.scale = pose.scale;
            refit = true;
        }
        if (!refit && pose.position == c.position && pose.rotation == c.rotation) continue;
        // A turn out of the plane can leave the angle as it was.
        const float angle = pose.rotation == c.rotation ? c.angle : AngleOf(pose.rotation);
        c.rotation = pose.rotation;
        if (!refit && pose.position == c.position && angle == c.angle) continue;
        // Also refreshes the broad-phase box of a refitted shape.
        c.body->SetTransform(b2Vec2(pose.position.x, pose.position.y), angle);
        c.position = pose.position;
        c.angle = angle;
    }
}

void PhysicsWorld::Dispatch() {
    auto& batch = _impl->delivering;
    batch.swap(_impl->begun);
    for (const Impl::Begun& event : batch) {
        Collider2D* a = event.a.Get();
        Collider2D* b = event.b.Get();
        if (!a || !b) continue;
        Deliver(*a, event.lifeA, *b, event.lifeB);
        Deliver(*b, event.lifeB, *a, event.lifeA);
    }
    batch.clear();
    // The two lists trade places every step: a peak one of them grew to, the other takes now.
    _impl->begun.reserve(batch.capacity());
}

void PhysicsWorld::Deliver(Collider2D& receiver, uint32_t life, Collider2D& other, uint32_t otherLife) {
    SceneObject& object = receiver.gameObject();
    const size_t count = object.components().size();  // components added by a hook wait for the next contact
    for (size_t i = 0; i < count; ++i) {
        // Every hook may change the world: re-check both sides before each one.
        if (!receiver._body || receiver._life != life || Leaving(receiver) || other._life != otherLife) return;
        Component& component = *object.components()[i];
        if (component.isActiveAndEnabled()) component.OnTriggerEnter2D(other);
    }
}

}  // namespace engine
