/*
 * Keeps the object tree and carries changes of active state through it. Transforms store local
 * values and derive world ones by recursing through their parents, so moving a parent moves its
 * subtree without touching it. SetActive and SetParent both end in PropagateActivation when the
 * effective state changes, which has the World wake, activate or deactivate each component. Hooks
 * run in the middle of these walks and may change the tree, so the walks use indexes, copies and
 * repeated checks.
 */
#include "engine/core/SceneObject.h"

#include <algorithm>

#include "engine/core/ScratchFrame.h"
#include "engine/core/SizeClassPool.h"
#include "engine/core/World.h"

namespace engine {

// ---- Transform ----

Transform* Transform::Find(std::string_view childName) const {
    for (Transform* child : _children)
        if (child->_owner.name() == childName) return child;
    return nullptr;
}

void Transform::MarkChanged() {
    _changedSelf = true;
    // Relies on every ancestor of a marked one being marked too. Whoever clears marks must
    // therefore clear the marked descendants as well, or a later change would stop at one of them
    // and not reach the top.
    for (Transform* p = _parent; p && !p->_changedBelow; p = p->_parent) p->_changedBelow = true;
}

void Transform::SetLocalPosition(Vec3 p) {
    if (p == _localPosition) return;
    _localPosition = p;
    MarkChanged();
}

void Transform::SetLocalScale(Vec3 s) {
    if (s == _localScale) return;
    _localScale = s;
    MarkChanged();
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == _parent) return;
    for (Transform* p = newParent; p; p = p->_parent)
        if (p == this) return;  // would make a cycle
    // The old ancestors must be marked while the link to them still exists.
    if (_parent) _parent->MarkChanged();
    const bool wasActive = _owner.activeInHierarchy();
    // World values depend on the old parent, so they are read before relinking.
    const Vec3 worldPos = position();
    const Quat worldRot = rotation();
    const Vec3 worldScale = lossyScale();
    if (_parent) std::erase(_parent->_children, this);
    _parent = newParent;
    if (_parent) {
        _parent->_children.push_back(this);
        _parent->MarkChanged();
    }
    MarkChanged();
    if (worldPositionStays) {
        SetPosition(worldPos);
        SetRotation(worldRot);
        const Vec3 parentScale = _parent ? _parent->lossyScale() : Vec3::One();
        // World scale 2 under a parent of scale 4 gives local 0.5. An axis on which the parent's
        // scale is zero gets 0 instead of a division by zero.
        _localScale = {parentScale.x != 0 ? worldScale.x / parentScale.x : 0,
                       parentScale.y != 0 ? worldScale.y / parentScale.y : 0,
                       parentScale.z != 0 ? worldScale.z / parentScale.z : 0};
    }
    const bool isActive = _owner.activeInHierarchy();
    // Last, so the hooks see the finished links and pose.
    if (wasActive != isActive) _owner.PropagateActivation(isActive);
}

Vec3 Transform::position() const { return _parent ? _parent->TransformPoint(_localPosition) : _localPosition; }

void Transform::SetPosition(Vec3 world) { SetLocalPosition(_parent ? _parent->InverseTransformPoint(world) : world); }

Quat Transform::rotation() const { return _parent ? _parent->rotation() * _localRotation : _localRotation; }

// Solves parent * local = world for local; the inverse goes on the left because rotations do not
// commute.
void Transform::SetRotation(Quat world) { _localRotation = _parent ? _parent->rotation().Inverse() * world : world; }

Vec3 Transform::lossyScale() const { return _parent ? Vec3::Scale(_parent->lossyScale(), _localScale) : _localScale; }

// Scales, rotates, then translates. With the parent at x = 10, scale 2 and no rotation, local x =
// 1 becomes 12.
Vec3 Transform::TransformPoint(Vec3 local) const {
    const Vec3 p = rotation() * Vec3::Scale(lossyScale(), local);
    return position() + p;
}

// Undoes TransformPoint in reverse order: x = 12 in the same setup gives (12 - 10) / 2 = 1.
Vec3 Transform::InverseTransformPoint(Vec3 world) const {
    const Vec3 unrotated = rotation().Inverse() * (world - position());
    const Vec3 s = lossyScale();
    return {s.x != 0 ? unrotated.x / s.x : 0, s.y != 0 ? unrotated.y / s.y : 0, s.z != 0 ? unrotated.z / s.z : 0};
}

// ---- SceneObject ----

namespace {
// Classes of a cache line up to four; a larger object goes to the heap.
using SceneObjectPool = detail::SizeClassPool<64, 4>;
}  // namespace

void* SceneObject::operator new(std::size_t size) { return SceneObjectPool::Allocate(size); }
// The size must match the one allocated; the class is final, so both are that of SceneObject.
void SceneObject::operator delete(void* memory, std::size_t size) noexcept { SceneObjectPool::Free(memory, size); }

SceneObject::SceneObject(World& world, std::string name) : _world(world), _name(std::move(name)) {}

SceneObject::~SceneObject() = default;

bool SceneObject::activeInHierarchy() const {
    for (const Transform* t = &_transform; t; t = t->_parent)
        if (!t->_owner._activeSelf) return false;
    return true;
}

void SceneObject::SetActive(bool active) {
    if (_activeSelf == active) return;
    const bool parentActive = !_transform._parent || _transform._parent->_owner.activeInHierarchy();
    _activeSelf = active;
    _transform.MarkChanged();
    // Under an inactive ancestor only the flag changes; the ancestor's own activation picks it up
    // later.
    if (parentActive) PropagateActivation(active);
}

void SceneObject::PropagateActivation(bool active) {
    // Children first when disabling, so a child's OnDisable still sees its parent set up.
    if (!active) PropagateToChildren(false);
    for (size_t i = 0; i < _components.size(); ++i) {
        Component& c = *_components[i];
        if (active) {
            // Activate ignores a component that has not been woken, so Wake comes first.
            _world.Wake(c);
            _world.Activate(c);
        } else {
            _world.Deactivate(c);
        }
        // The nested call has already handled components and children for the newer state; going
        // on would apply the old one over it.
        if (activeInHierarchy() != active) return;  // a hook flipped the state back
    }
    if (active) PropagateToChildren(true);
}

void SceneObject::PropagateToChildren(bool active) {
    if (_transform._children.empty()) return;
    // Over a copy of the child list: hooks may re-parent.
    std::vector<Transform*>& stack = _world._activationChildren;
    const ScratchFrame<Transform*> copy(stack);
    stack.insert(stack.end(), _transform._children.begin(), _transform._children.end());
    const size_t begin = copy.begin();
    const size_t end = stack.size();
    // Nested calls append to the same shared stack past end and may reallocate it, so entries are
    // reached by index.
    for (size_t i = begin; i < end; ++i) {
        SceneObject& child = stack[i]->_owner;
        // A child switched off itself stays inactive either way, and so does its subtree.
        if (child._activeSelf) child.PropagateActivation(active);
    }
}

void SceneObject::Attach(std::unique_ptr<Component> component) {
    component->_owner = this;
    // Taken before the move empties the pointer; the component itself stays where it is on the
    // heap.
    Component& c = *component;
    _components.push_back(std::move(component));
    _transform.MarkChanged();
    _world.AddToClassList(c);
    if (_world._buildDepth > 0) {
        _world._pendingWake.emplace_back(&c);
    } else if (activeInHierarchy()) {
        _world.Wake(c);
        _world.Activate(c);
    }
}

}  // namespace engine
