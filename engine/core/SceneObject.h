#pragma once
// Scene objects: a name, a tag, an active flag, a transform in a hierarchy and a list of
// components. Objects are created and destroyed through the World that owns them.

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/ComponentCast.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {

class Runtime;
class World;
class SceneObject;

// Position, rotation and scale relative to the parent, and the hierarchy itself.
class Transform {
public:
    explicit Transform(SceneObject& owner) : _owner(owner) {}

    SceneObject& gameObject() const { return _owner; }
    Transform* parent() const { return _parent; }
    const std::vector<Transform*>& children() const { return _children; }
    size_t childCount() const { return _children.size(); }
    Transform* GetChild(size_t index) const { return _children.at(index); }
    // The direct child with this exact name, or null.
    Transform* Find(std::string_view childName) const;

    // Re-parents; with worldPositionStays the world position, rotation and scale are kept.
    void SetParent(Transform* newParent, bool worldPositionStays = true);

    Vec3 localPosition() const { return _localPosition; }
    void SetLocalPosition(Vec3 p);
    Quat localRotation() const { return _localRotation; }
    void SetLocalRotation(Quat q) { _localRotation = q; }
    Vec3 localScale() const { return _localScale; }
    void SetLocalScale(Vec3 s);
    Vec3 localEulerAngles() const { return _localRotation.EulerAngles(); }
    void SetLocalEulerAngles(Vec3 e) { _localRotation = Quat::Euler(e.x, e.y, e.z); }

    // World-space values; each walks the parent chain (hierarchies here are shallow).
    Vec3 position() const;
    void SetPosition(Vec3 world);
    Quat rotation() const;
    void SetRotation(Quat world);
    Vec3 eulerAngles() const { return rotation().EulerAngles(); }
    void SetEulerAngles(Vec3 e) { SetRotation(Quat::Euler(e.x, e.y, e.z)); }
    Vec3 lossyScale() const;

    // Asks for the line holding the pose (parent, local position, rotation, scale) ahead of
    // a read, for passes over many objects.
    void PrefetchPose() const { __builtin_prefetch(this); }

    Vec3 TransformPoint(Vec3 local) const;
    Vec3 InverseTransformPoint(Vec3 world) const;
    Vec3 up() const { return rotation() * Vec3::Up(); }
    Vec3 right() const { return rotation() * Vec3{1, 0, 0}; }

    // Change marks for whoever keeps what a subtree looked like (the UI's layout): "self" when
    // this object's position, scale, active flag, components, their live state or its child
    // list changed (or a UI part said so), "below" on every ancestor of such an object. Marks
    // stop rising at an ancestor already marked below; whoever reads them clears them.
    // Rotations leave no mark: nothing that reads the marks rotates.
    bool changedSelf() const { return _changedSelf; }
    bool changedBelow() const { return _changedBelow; }
    void MarkChanged();
    void ClearChanged() { _changedSelf = _changedBelow = false; }

private:
    friend class SceneObject;
    friend class World;

    // The pose first: what a frame reads of a still object fits in its first cache line.
    Transform* _parent = nullptr;
    Vec3 _localPosition;
    Quat _localRotation;
    Vec3 _localScale = Vec3::One();
    SceneObject& _owner;
    std::vector<Transform*> _children;
    bool _changedSelf = false;
    bool _changedBelow = false;
};

class SceneObject final : public Object {
public:
    ~SceneObject() override;

    // From slabs on cache lines: objects made in a row lie side by side, each transform's
    // pose on one line, so a pass over a crowd's transforms reads memory nearly in order.
    static void* operator new(std::size_t size);
    static void operator delete(void* memory, std::size_t size) noexcept;

    World& world() const { return _world; }
    // The world as the runtime above it, for code that sees the runtime.
    Runtime& runtime() const;
    Transform& transform() { return _transform; }
    const Transform& transform() const { return _transform; }

    const std::string& name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    const std::string& tag() const { return _tag; }
    void SetTag(std::string tag) { _tag = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return _tag == tag; }

    bool activeSelf() const { return _activeSelf; }
    // True when this object and all its ancestors are active.
    bool activeInHierarchy() const;
    // Runs OnDisable/OnEnable on the affected components of this object and its children.
    void SetActive(bool active);
    // Set once Destroy was requested; the object lives until the end of that frame.
    bool destroyRequested() const { return _destroyRequested; }

    // Adds a component. Outside a template build it wakes at once (Awake, then OnEnable when
    // the object is active); inside one it wakes when the build finishes.
    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        static_assert(alignof(T) <= __STDCPP_DEFAULT_NEW_ALIGNMENT__, "the component pool aligns as operator new");
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        component->_classId = detail::ComponentClassId<T>();
        T& ref = *component;
        Attach(std::move(component));
        return ref;
    }

    template <class T>
    T* GetComponent() const {
        for (const auto& c : _components)
            if (auto* t = ComponentCast<T>(c.get())) return t;
        return nullptr;
    }

    // First T on this object or a descendant, depth first; inactive ones only when asked.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy()) return nullptr;
        if (auto* t = GetComponent<T>()) return t;
        for (Transform* child : _transform._children)
            if (auto* t = child->_owner.GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }

    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy()) return;
        for (const auto& c : _components)
            if (auto* t = ComponentCast<T>(c.get())) out.push_back(t);
        for (Transform* child : _transform._children) child->_owner.GetComponentsInChildren<T>(out, includeInactive);
    }

    const std::vector<std::unique_ptr<Component>>& components() const { return _components; }

private:
    friend class World;
    friend class Transform;

    SceneObject(World& world, std::string name);
    void Attach(std::unique_ptr<Component> component);
    void PropagateActivation(bool active);
    void PropagateToChildren(bool active);

    Transform _transform{*this};  // first: its pose shares the object's first cache line
    World& _world;
    std::string _name;
    std::string _tag = "Untagged";
    bool _activeSelf = true;
    bool _destroyRequested = false;
    bool _surviveSceneLoad = false;
    size_t _objectIndex = 0;  // in the runtime's object list
    std::vector<std::unique_ptr<Component>> _components;
};

}  // namespace engine
