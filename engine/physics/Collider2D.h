#pragma once
// Trigger colliders. Every collider is a trigger: it never pushes anything, it only reports
// when it begins to touch a collider on another object (Component::OnTriggerEnter2D, after
// the physics step). A collider follows its object's transform; a Rigidbody2D on the same
// object moves that transform by velocity. Offsets and sizes are in the object's local
// units and scale with it.
//
// Filtering: a collider sits on the layers of its category and meets the layers of its mask;
// two colliders report only when each one's mask holds the other's category. By default a
// collider is on layer 1 and meets every layer, so it reports with everything.

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

class b2Body;

namespace engine {

class PhysicsWorld;

// What a collider occupies, in its object's local space before scaling.
struct ColliderShape2D {
    enum class Kind { Circle, Box };
    Kind kind = Kind::Circle;
    Vec2 offset;
    float radius = 0.5f;  // circles
    Vec2 size{1, 1};      // boxes: full width and height
};

class Collider2D : public Component {
public:
    Vec2 offset() const { return _offset; }
    void SetOffset(Vec2 offset);
    // The centre in world space, from the transform as it is now.
    Vec2 WorldCenter() const;
    // True while the collider is in the physics world (active, enabled, not being destroyed).
    bool attached() const { return _body != nullptr; }

    ColliderShape2D shape() const;

    uint16_t category() const { return _category; }
    uint16_t mask() const { return _mask; }
    // Takes effect at the next step. Pairs it ends stop there; pairs it opens begin as new
    // contacts, also those that had begun before an earlier filter ended them.
    void SetFilter(uint16_t category, uint16_t mask);

protected:
    explicit Collider2D(ColliderShape2D::Kind kind) : _kind(kind) {}
    void OnEnable() override;
    void OnDisable() override;
    // Radius or size changed: the world refits the shape before its next step.
    void MarkShapeChanged();
    // Subclasses describe their own extent.
    virtual void FillShape(ColliderShape2D& shape) const = 0;

private:
    friend class PhysicsWorld;

    ColliderShape2D::Kind _kind;
    Vec2 _offset;
    b2Body* _body = nullptr;  // owned by the world while attached
    uint32_t _life = 0;       // bumped at every attach; tells contact events of one attachment apart
    size_t _worldIndex = 0;   // in the world's collider list
    uint16_t _category = 0x0001;
    uint16_t _mask = 0xFFFF;
};

}  // namespace engine
