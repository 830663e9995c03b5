#pragma once
// Components: the behaviour attached to a scene object. The runtime calls the hooks below;
// each says when. A component's routines and delayed calls are owned by it.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {

class Collider2D;
class Component;
class PhysicsWorld;
class Runtime;
class World;
class SceneObject;
class Transform;

template <class T>
T* ComponentCast(Component* component);

// The hooks the runtime calls on every live component each frame or fixed step.
enum class FrameHook : uint8_t { Update, FixedUpdate, LateUpdate };
inline constexpr size_t kFrameHookCount = 3;

class Component : public Object {
public:
    Component() = default;
    ~Component() override = default;

    // From a pool by size: components made in a row lie side by side, so the frame's passes
    // over the hook lists read memory nearly in order.
    static void* operator new(std::size_t size);
    static void operator delete(void* memory, std::size_t size) noexcept;

    SceneObject& gameObject() const { return *_owner; }
    Transform& transform() const;
    World& world() const;
    // The world as the runtime above it, for code that sees the runtime.
    Runtime& runtime() const;

    bool enabled() const { return _enabled; }
    // Disabling runs OnDisable (and stops the routines); enabling runs OnEnable.
    void SetEnabled(bool enabled);
    // Enabled, awake and on an object active in the hierarchy: receives the frame hooks.
    bool isActiveAndEnabled() const { return _live; }

    // Starts a routine; it runs at once up to its first wait. Refused (invalid id and a
    // warning) when this component is not active and enabled.
    RoutineId StartRoutine(Routine routine);
    void StopRoutine(RoutineId id);
    void StopAllRoutines();

    // Calls `call` after `seconds` of scaled time, unless cancelled by name first.
    void Invoke(std::string name, float seconds, std::function<void()> call);
    void CancelInvoke(std::string_view name);
    void CancelInvoke();
    bool IsInvoking(std::string_view name) const;

protected:
    // Once, when the component first wakes on an active object (before OnEnable).
    virtual void Awake() {}
    // Each time it becomes active and enabled.
    virtual void OnEnable() {}
    // Once, at the start of its first frame: before its first FixedUpdate and Update.
    virtual void Start() {}
    // The three per-frame hooks cost nothing where a component keeps these defaults: the
    // first call of a default takes the component out of that hook's list for good, so an
    // override must never call Component's own.
    // Every frame while active and enabled.
    virtual void Update();
    // Every fixed step (0.02 s of scaled time) while active and enabled, before the physics step.
    virtual void FixedUpdate();
    // Every frame after Update and the routines.
    virtual void LateUpdate();
    // For a component whose per-frame hooks read its object's pose: the runtime asks for
    // that pose a few components ahead, so a pass over a crowd does not wait on each read.
    // Others keep that memory untouched.
    void ReadsPoseEachFrame() { _readsPose = true; }
    // Each time it stops being active and enabled, and before OnDestroy.
    virtual void OnDisable() {}
    // Once, when it or its object is destroyed (only if it ever woke).
    virtual void OnDestroy() {}
    // When the application gains (true) or loses (false) focus; to every live component.
    virtual void OnApplicationFocus(bool /*focused*/) {}
    // When the application is paused or resumed by the platform.
    virtual void OnApplicationPause(bool /*paused*/) {}
    // Once, when the application begins to quit; to every live component.
    virtual void OnApplicationQuit() {}
    // After a fixed step's physics, once when a collider of this object begins to touch
    // `other`, a collider of another object (rules in engine/physics/PhysicsWorld.h).
    virtual void OnTriggerEnter2D(Collider2D& /*other*/) {}

private:
    friend class PhysicsWorld;
    friend class World;
    friend class SceneObject;
    friend class Scheduler;
    template <class T>
    friend T* ComponentCast(Component* component);

    // Small, and all of them: the runtime reads these for every component in its lists, and a
    // small component fits in one cache line with them.
    SceneObject* _owner = nullptr;
    uint32_t _liveIndex = 0;
    uint32_t _hookIndex[kFrameHookCount] = {};  // in the runtime's list of each per-frame hook it is in
    uint32_t _startIndex = 0;                   // in the runtime's list of components waiting for Start
    uint32_t _classId = 0;                      // of its own class, for ComponentCast
    uint32_t _firstRoutine = 0;                 // the scheduler's slot of the first routine it runs
    bool _enabled = true;
    bool _awoken = false;
    bool _started = false;
    bool _live = false;  // in the runtime's update list
    bool _destroyRequested = false;
    bool _readsPose = false;
    uint8_t _unusedHooks = 0;  // per-frame hooks found to be the defaults, one bit per FrameHook
};

}  // namespace engine
