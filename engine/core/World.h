#pragma once
// The world holds every scene object, the scene and template registries, the clock and the
// scheduler, and runs the frame:
//
//   clock (ClockSet stage) -> pending scene load (SceneBuilt stage) -> Start of new components
//   -> fixed steps (FixedUpdate, fixed-step hooks) -> Update (AfterUpdate stage) -> routines
//   and delayed calls -> LateUpdate -> render hook -> end-of-frame routines -> deferred
//   destruction
//
// It knows none of the systems above it: they join the frame through the hooks and keep
// their state in System<T>(). One world is current at a time (the latest live one, in
// whatever order worlds end); the static facades (Time) use it.

#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Installed.h"
#include "engine/core/Math.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Scheduler.h"
#include "engine/core/ScratchFrame.h"
#include "engine/core/Time.h"

namespace engine {

// Done flag of an asynchronous scene load, polled once per frame by whoever asked.
struct SceneLoad {
    std::string name;
    bool isDone = false;
};

// Called every fixed step after FixedUpdate; the physics world is one.
class FixedStepHook {
public:
    virtual ~FixedStepHook() = default;
    virtual void FixedStep(float dt) = 0;
};

// Where a system above this floor joins the frame; see the order at the top.
enum class FrameStage : uint8_t {
    ClockSet,     // the frame's clock is set, before any scene load or hook
    AfterUpdate,  // Update ran; routines have not resumed yet
    SceneBuilt,   // a scene load finished building (activeSceneName() is the new scene)
};

class World {
public:
    using SceneBuilder = std::function<void(World&)>;
    using TemplateBuilder = std::function<SceneObject&(World&)>;

    virtual ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // The most recently constructed world that is still alive.
    static World* Current();

    // ---- objects ----
    // A new active object; a child of `parent` when one is given.
    SceneObject& CreateObject(std::string name, Transform* parent = nullptr);
    // Destroys at the end of this frame, or of the first frame `delay` scaled seconds on.
    void Destroy(SceneObject& object, float delay = 0.0f);
    // Removes one component from its object at the end of this frame; it is disabled and
    // gets OnDestroy then, like the components of a destroyed object.
    void Destroy(Component& component);
    // The root of `object` survives scene loads.
    void DontDestroyOnLoad(SceneObject& object);
    // The first component of type T on an active object, in creation order.
    template <class T>
    T* FindObjectOfType() const {
        T* found = nullptr;
        VisitFirstOfType<T>([&found](T& t) {
            found = &t;
            return false;
        });
        return found;
    }
    // Calls visit(T&) for the first component of type T on every active object, in creation
    // order. The visitor must not create or destroy objects.
    template <class T, class Visit>
    void ForEachObjectOfType(Visit&& visit) const {
        VisitFirstOfType<T>([&visit](T& t) {
            visit(t);
            return true;
        });
    }
    // The first active root object with this name.
    SceneObject* Find(std::string_view name) const;
    size_t objectCount() const;
    // Objects and components marked for destruction so far; unchanged means none was since.
    uint64_t destroyRequests() const { return _destroyRequests; }

    // Objects created inside a build wake together when the outermost build ends, so a
    // builder can set a component's settings before its Awake runs.
    class BuildScope {
    public:
        explicit BuildScope(World& world) : _world(world) { ++_world._buildDepth; }
        ~BuildScope() { _world.EndBuild(); }
        BuildScope(const BuildScope&) = delete;
        BuildScope& operator=(const BuildScope&) = delete;

    private:
        World& _world;
    };

    // ---- templates and scenes ----
    void RegisterTemplate(std::string path, TemplateBuilder builder);
    bool HasTemplate(std::string_view path) const;
    // Builds the template's object tree at the given pose; null (and an error line) when no
    // template has that path.
    SceneObject* Instantiate(std::string_view path, Vec3 position = {}, Quat rotation = {},
                             Transform* parent = nullptr);

    void RegisterScene(std::string name, SceneBuilder builder);
    // The load happens at the start of the next frame: every object not marked to survive
    // is destroyed, the scene is built, and the done flag is set. Throws for an unknown name.
    std::shared_ptr<const SceneLoad> LoadSceneAsync(std::string_view name);
    const std::string& activeSceneName() const { return _activeScene; }

    // ---- frame ----
    void Step(float unscaledDeltaTime);
    FrameTime& time() { return _time; }
    const FrameTime& time() const { return _time; }
    Scheduler& scheduler() { return _scheduler; }

    void AddFixedStepHook(FixedStepHook& hook);
    void RemoveFixedStepHook(FixedStepHook& hook);
    void AddStageHook(FrameStage stage, std::function<void()> hook);
    void SetRenderHook(std::function<void()> render) { _render = std::move(render); }

    // The state a system above this floor keeps per world (the input, the sound, the physics
    // world), made on first use, from this world when T takes one; it lives as long as the
    // world and goes, newest first, after every object.
    template <class T>
    T& System() {
        for (const OwnedSystem& system : _systems)
            if (system.key == &kSystemKey<T>) return *static_cast<T*>(system.object.get());
        std::shared_ptr<T> made;
        if constexpr (std::is_constructible_v<T, World&>)
            made = std::make_shared<T>(*this);
        else
            made = std::make_shared<T>();
        T& ref = *made;
        _systems.push_back({&kSystemKey<T>, std::move(made)});
        return ref;
    }

    // The source every game system draws from.
    Random& random() { return _random.value; }

    // ---- application events (from the backend) ----
    void NotifyFocus(bool focused);
    void NotifyPause(bool paused);
    // Sends OnApplicationQuit to every live component, then destroys every object. Once.
    void Shutdown();
    bool shutDown() const { return _shutDown; }

protected:
    World();
    // The systems go, newest first; a world that installs state they reach drops them first.
    void DropSystems();

private:
    friend class SceneObject;
    friend class Component;

    void EndBuild();
    void RunStage(FrameStage stage);
    void Wake(Component& component);
    void Activate(Component& component);
    void Deactivate(Component& component);
    static constexpr uint8_t Bit(FrameHook hook) { return static_cast<uint8_t>(1u << static_cast<unsigned>(hook)); }
    static constexpr size_t Index(FrameHook hook) { return static_cast<size_t>(hook); }
    void AddLive(Component& component);
    void RemoveLive(Component& component);
    void CompactLive();
    void StartOnce(Component& component);
    // Calls the hook of every component in its list, in the order they went live, up to
    // `count` (those that went live during the pass wait); `startedOnly` skips the ones
    // whose Start has not run.
    template <FrameHook kHook>
    void RunHooked(size_t count, bool startedOnly);
    // The pass itself; with kPoses it also asks ahead for the poses of components that read
    // theirs (a scene with none runs the pass without the look ahead).
    template <FrameHook kHook, bool kPoses>
    void RunHookedFrom(size_t count, bool startedOnly);
    template <FrameHook kHook>
    void RunHook(Component& component);
    void DestroyNow(SceneObject& object);
    void DestroyNow(Component& component);
    void FlushDestroyed();
    void CompactObjects();
    void CompleteSceneLoad();
    template <class Hook>
    void ForEachLive(Hook hook);
    void AddToClassList(Component& component);
    void DropDeadFromClassLists();
    // Calls visit(T&) (until it returns false) for the first T of each active object that
    // has one, in creation order; only the lists of classes that are Ts are read.
    template <class T, class Visit>
    void VisitFirstOfType(Visit visit) const {
        const ScratchFrame<SceneObject*> owners(_ownersOfType);
        for (uint32_t classId = 1; classId < _byClass.size(); ++classId) {
            const std::vector<ObjectHandle>& list = _byClass[classId].components;
            if (list.empty() || !IsClassOf<T>(classId, list)) continue;
            for (const ObjectHandle& handle : list)
                if (Object* c = handle.Get()) _ownersOfType.push_back(static_cast<Component*>(c)->_owner);
        }
        const auto begin = _ownersOfType.begin() + static_cast<std::ptrdiff_t>(owners.begin());
        std::sort(begin, _ownersOfType.end(),
                  [](const SceneObject* a, const SceneObject* b) { return a->_objectIndex < b->_objectIndex; });
        const size_t end = static_cast<size_t>(std::unique(begin, _ownersOfType.end()) - _ownersOfType.begin());
        for (size_t i = owners.begin(); i < end; ++i) {
            const SceneObject* o = _ownersOfType[i];
            if (o->_destroyRequested || !o->activeInHierarchy()) continue;
            if (T* t = o->GetComponent<T>(); t && !visit(*t)) return;
        }
    }
    template <class T>
    static bool IsClassOf(uint32_t classId, const std::vector<ObjectHandle>& list) {
        const detail::CastAnswer answer = detail::LearntCast<T>(classId);
        if (answer != detail::CastAnswer::NotLearnt) return answer == detail::CastAnswer::Succeeds;
        for (const ObjectHandle& handle : list)
            if (Object* c = handle.Get()) return ComponentCast<T>(static_cast<Component*>(c)) != nullptr;
        return false;
    }

    // First, so the world is current from before its state is made until after it goes.
    Installed<World>::Scope _current{*this};
    Installed<Random>::Own _random;
    template <class T>
    static constexpr char kSystemKey = 0;  // its address names the system type
    struct OwnedSystem {
        const void* key;
        std::shared_ptr<void> object;
    };

    FrameTime _time;
    Scheduler _scheduler;
    std::vector<std::unique_ptr<SceneObject>> _objects;  // creation order; null where destroyed
    bool _objectHoles = false;
    // Components by their own class (ComponentCast's ids), in no order; handles of destroyed
    // ones are skipped, and dropped once they are half of a list.
    struct ClassList {
        std::vector<ObjectHandle> components;
        size_t destroyed = 0;
    };
    std::vector<ClassList> _byClass;
    bool _classListsHoles = false;
    mutable std::vector<SceneObject*> _ownersOfType;  // VisitFirstOfType's candidates, nested ones above
    uint64_t _destroyRequests = 0;
    // Live components in the order they went live; null where removed, compacted at frame end.
    std::vector<Component*> _live;
    std::array<std::vector<Component*>, kFrameHookCount> _hooked;  // those whose hook is not the default
    std::vector<Component*> _unstarted;                            // those whose Start has not run
    bool _liveHoles = false;
    size_t _livePoseReaders = 0;  // live components that read their pose every frame
    int _buildDepth = 0;
    std::vector<Ref<Component>> _pendingWake;
    std::vector<Transform*> _activationChildren;  // SceneObject's copies of child lists while it (de)activates
    struct DelayedDestroy {
        double due;
        Ref<SceneObject> object;
    };
    std::vector<DelayedDestroy> _delayedDestroy;
    std::vector<Ref<SceneObject>> _destroyQueue;
    std::vector<Ref<Component>> _componentDestroyQueue;
    std::map<std::string, TemplateBuilder, std::less<>> _templates;
    std::map<std::string, SceneBuilder, std::less<>> _scenes;
    std::shared_ptr<SceneLoad> _pendingLoad;
    std::string _activeScene;
    std::vector<FixedStepHook*> _fixedHooks;
    std::array<std::vector<std::function<void()>>, 3> _stageHooks;
    std::vector<OwnedSystem> _systems;
    std::function<void()> _render;
    double _fixedAccumulator = 0.0;
    bool _shutDown = false;
};

}  // namespace engine
