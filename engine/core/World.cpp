/*
 * Owns the scene objects and drives them through each frame: Step advances the clock, completes a
 * requested scene load, starts new components, then runs fixed steps, updates, routines, late
 * updates and rendering before it destroys what was queued. Hooks may create, disable or destroy
 * things while a pass is walking the lists, so removal leaves a null slot and additions go at the
 * end. Each component remembers its slots, and the holes are closed at the end of Step. Wake must
 * precede Activate, and both wait while a build is open.
 */
#include "engine/core/World.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <stdexcept>

#include "engine/core/Installed.h"
#include "engine/core/Log.h"

namespace engine {

World::World() {
    _live.reserve(1024);
    for (auto& list : _hooked) list.reserve(1024);
    _unstarted.reserve(1024);
}

World::~World() {
    // Objects go while the systems still exist, so an OnDisable or OnDestroy hook can still reach
    // them.
    Shutdown();
    DropSystems();
}

// Pops from the back, so the systems go in the reverse of their list order.
void World::DropSystems() {
    while (!_systems.empty()) _systems.pop_back();
}

World* World::Current() { return Installed<World>::Get(); }

// ---- objects ----

SceneObject& World::CreateObject(std::string name, Transform* parent) {
    std::unique_ptr<SceneObject> object(new SceneObject(*this, std::move(name)));
    SceneObject& ref = *object;
    ref._objectIndex = _objects.size();
    // The vector owns pointers, so `ref` stays valid when it grows. DestroyNow finds the slot
    // again through _objectIndex.
    _objects.push_back(std::move(object));
    if (parent) ref.transform().SetParent(parent, false);
    return ref;
}

void World::Destroy(SceneObject& object, float delay) {
    // Due times use scaled time: a delay of 2 asked for at time 10 falls due at the end of the
    // first frame whose time is at least 12. The object is not marked until then, so an immediate
    // Destroy can still come first.
    if (delay > 0.0f) {
        _delayedDestroy.push_back({_time.time + delay, &object});
        return;
    }
    if (object._destroyRequested) return;
    object._destroyRequested = true;
    ++_destroyRequests;
    _destroyQueue.emplace_back(&object);
}

void World::Destroy(Component& component) {
    // A component whose object is already marked goes with that object and needs no entry of its
    // own.
    if (component._destroyRequested || component._owner->_destroyRequested) return;
    component._destroyRequested = true;
    ++_destroyRequests;
    _componentDestroyQueue.emplace_back(&component);
}

void World::DontDestroyOnLoad(SceneObject& object) {
    Transform* root = &object.transform();
    while (root->parent()) root = root->parent();
    // The mark goes on the root because CompleteSceneLoad tests only roots; the whole tree then
    // survives.
    root->gameObject()._surviveSceneLoad = true;
}

SceneObject* World::Find(std::string_view name) const {
    for (const auto& o : _objects)
        if (o && !o->transform().parent() && o->name() == name && o->activeInHierarchy()) return o.get();
    return nullptr;
}

size_t World::objectCount() const {
    return static_cast<size_t>(
        std::count_if(_objects.begin(), _objects.end(), [](const auto& o) { return o != nullptr; }));
}

void World::EndBuild() {
    // Only the end of the outermost build wakes anything.
    if (--_buildDepth > 0) return;
    // Wake in creation order. The batch is taken first: a build started by one of these hooks
    // (an Awake that instantiates) wakes its own objects when it ends, and only those.
    std::vector<Ref<Component>> batch;
    batch.swap(_pendingWake);
    for (const Ref<Component>& ref : batch) {
        // An earlier hook in the batch can change what follows, so each entry is checked when its
        // turn comes. One under an inactive object is dropped from the queue without being woken.
        Component* c = ref.Get();
        if (!c || !c->gameObject().activeInHierarchy()) continue;
        Wake(*c);
        Activate(*c);
    }
}

void World::AddToClassList(Component& c) {
    if (c._classId == 0) return;
    // Ids index the table directly: the first component of class 5 grows it to at least 6 lists.
    if (_byClass.size() <= c._classId) _byClass.resize(c._classId + 1);
    _byClass[c._classId].components.push_back(c.Handle());
}

void World::DropDeadFromClassLists() {
    if (!_classListsHoles) return;
    for (ClassList& list : _byClass) {
        // A list is swept only once more than half of it is dead: of 10 handles, 5 destroyed are
        // left in place and a sixth triggers the sweep. Until then the list holds handles that
        // resolve to null.
        if (list.destroyed * 2 <= list.components.size()) continue;
        std::erase_if(list.components, [](const ObjectHandle& h) { return h.Get() == nullptr; });
        list.destroyed = 0;
    }
    _classListsHoles = false;
}

void World::Wake(Component& c) {
    if (c._awoken) return;
    if (_buildDepth > 0) {
        // Activated inside a build (SetActive, SetEnabled, SetParent): wakes with the build.
        _pendingWake.emplace_back(&c);
        return;
    }
    // Set before the hook, so an Awake that leads back here does not run twice.
    c._awoken = true;
    c.Awake();
}

void World::Activate(Component& c) {
    if (c._live || !c._awoken || !c._enabled || c._destroyRequested || c._owner->_destroyRequested ||
        !c._owner->activeInHierarchy())
        return;
    // Listed before OnEnable runs, so a component that disables itself there is found live by
    // Deactivate and taken out properly.
    AddLive(c);
    c.OnEnable();
}

void World::Deactivate(Component& c) {
    if (!c._live) return;
    // Taken out first, so a nested Deactivate from OnDisable returns at once. Routines are stopped
    // after the hook, which also ends those that OnDisable started.
    RemoveLive(c);
    c.OnDisable();
    c.StopAllRoutines();
}

void World::AddLive(Component& c) {
    c._live = true;
    c._owner->_transform.MarkChanged();
    c._liveIndex = static_cast<uint32_t>(_live.size());
    _live.push_back(&c);
    _livePoseReaders += c._readsPose;
    for (size_t h = 0; h < kFrameHookCount; ++h) {
        if (c._unusedHooks & Bit(static_cast<FrameHook>(h))) continue;
        c._hookIndex[h] = static_cast<uint32_t>(_hooked[h].size());
        _hooked[h].push_back(&c);
    }
    // A component disabled before its Start lost its place in _unstarted, so it queues again each
    // time it goes live until Start has run.
    if (!c._started) {
        c._startIndex = static_cast<uint32_t>(_unstarted.size());
        _unstarted.push_back(&c);
    }
}

void World::RemoveLive(Component& c) {
    c._live = false;
    c._owner->_transform.MarkChanged();
    _live[c._liveIndex] = nullptr;
    _livePoseReaders -= c._readsPose;
    // The test mirrors the one in AddLive: for an unused hook the stored index is stale and may
    // now belong to another component.
    for (size_t h = 0; h < kFrameHookCount; ++h)
        if (!(c._unusedHooks & Bit(static_cast<FrameHook>(h)))) _hooked[h][c._hookIndex[h]] = nullptr;
    if (!c._started) _unstarted[c._startIndex] = nullptr;
    _liveHoles = true;
}

namespace {
constexpr size_t kPrefetchAhead = 64;
// Closer: the component, asked for earlier, is in by then.
constexpr size_t kPrefetchPoseAhead = 16;

// The first two cache lines of a component: its virtual table pointer and, in most, the
// fields its hook touches.
void Prefetch(const Component* c) {
    if (!c) return;
    __builtin_prefetch(c);
    __builtin_prefetch(reinterpret_cast<const char*>(c) + 64);
}

// Drops the holes of one list, telling each component its new slot.
template <class SlotOf>
void Compact(std::vector<Component*>& list, SlotOf slotOf) {
    // `kept` never passes the read position, so compacting in place is sound and order is kept: A,
    // null, B becomes A, B with slots 0 and 1.
    uint32_t kept = 0;
    for (Component* c : list) {
        if (!c) continue;
        slotOf(*c) = kept;
        list[kept++] = c;
    }
    list.resize(kept);
}
}  // namespace

void World::CompactLive() {
    if (!_liveHoles) return;
    Compact(_live, [](Component& c) -> uint32_t& { return c._liveIndex; });
    for (size_t h = 0; h < kFrameHookCount; ++h)
        Compact(_hooked[h], [h](Component& c) -> uint32_t& { return c._hookIndex[h]; });
    Compact(_unstarted, [](Component& c) -> uint32_t& { return c._startIndex; });
    _liveHoles = false;
}

void World::StartOnce(Component& c) {
    if (c._started) return;
    // Marked and unlisted before the hook: if Start disables the component, RemoveLive must not
    // touch _unstarted, and enabling it again must not queue a second Start.
    c._started = true;
    _unstarted[c._startIndex] = nullptr;
    _liveHoles = true;
    c.Start();
}

template <FrameHook kHook>
void World::RunHook(Component& c) {
    if constexpr (kHook == FrameHook::Update)
        c.Update();
    else if constexpr (kHook == FrameHook::FixedUpdate)
        c.FixedUpdate();
    else
        c.LateUpdate();
    // Component's default ran: this component leaves the hook's list for good.
    if (c._unusedHooks & Bit(kHook)) {
        // Only the slot is cleared, as RunHookedFrom is walking this list. While the bit is set,
        // AddLive leaves the component out of it.
        _hooked[Index(kHook)][c._hookIndex[Index(kHook)]] = nullptr;
        _liveHoles = true;
    }
}

template <FrameHook kHook>
void World::RunHooked(size_t count, bool startedOnly) {
    // Chosen once per pass, so scenes without live pose readers skip the pose test in the loop.
    if (_livePoseReaders > 0)
        RunHookedFrom<kHook, true>(count, startedOnly);
    else
        RunHookedFrom<kHook, false>(count, startedOnly);
}

template <FrameHook kHook, bool kPoses>
void World::RunHookedFrom(size_t count, bool startedOnly) {
    // Refers to the vector, not its data, because a hook may append to it and move the storage.
    const std::vector<Component*>& list = _hooked[Index(kHook)];
    for (size_t i = 0; i < count; ++i) {
        // Components live apart on the heap: ask for the ones a few calls ahead now, so a
        // large scene waits on many memory reads at once instead of one after another.
        if (i + kPrefetchAhead < count) Prefetch(list[i + kPrefetchAhead]);
        if constexpr (kPoses) {
            // Reading `ahead` here is cheap because its memory was asked for 48 slots earlier, 64
            // less 16.
            if (i + kPrefetchPoseAhead < count)
                if (const Component* ahead = list[i + kPrefetchPoseAhead]; ahead && ahead->_readsPose)
                    ahead->_owner->_transform.PrefetchPose();
        }
        Component* c = list[i];
        // With startedOnly, a component that went live too late to be started this frame is passed
        // over rather than run before its Start.
        if (c && (!startedOnly || c->_started)) RunHook<kHook>(*c);
    }
}

template <class Hook>
void World::ForEachLive(Hook hook) {
    // Components woken during the pass start next frame.
    const size_t count = _live.size();
    for (size_t i = 0; i < count; ++i)
        if (Component* c = _live[i]) hook(*c);
}

void World::DestroyNow(SceneObject& object) {
    // Marked first, so nothing below can enable it again (children and scene loads are
    // destroyed without a Destroy call).
    object._destroyRequested = true;
    ++_destroyRequests;
    // Children go first, over a copy, because each one erases itself from this object's child
    // list.
    for (Transform* child : std::vector<Transform*>(object.transform().children())) DestroyNow(child->gameObject());
    // Index loops: a hook may add a component to the object.
    for (size_t i = 0; i < object._components.size(); ++i) Deactivate(*object._components[i]);
    for (size_t i = 0; i < object._components.size(); ++i) {
        Component& c = *object._components[i];
        // Deactivate returns early for components that were not live, and another component's hook
        // may have started routines here since, so both kinds of pending work are cleared again.
        c.StopAllRoutines();
        c.CancelInvoke();
        if (c._awoken) c.OnDestroy();
    }
    for (const auto& c : object._components)
        if (c->_classId) ++_byClass[c->_classId].destroyed;
    _classListsHoles = true;
    // Detach without SetParent: leaving an inactive parent must not wake or enable anything.
    Transform& t = object.transform();
    if (t._parent) {
        std::erase(t._parent->_children, &t);
        t._parent->MarkChanged();
    }
    t._parent = nullptr;
    // Frees the object and its components, so `object` and `t` dangle from here. The empty slot
    // stays because callers may be walking _objects by index.
    _objects[object._objectIndex].reset();
    _objectHoles = true;
}

void World::DestroyNow(Component& c) {
    Deactivate(c);
    c.StopAllRoutines();
    c.CancelInvoke();
    if (c._awoken) c.OnDestroy();
    if (c._classId) ++_byClass[c._classId].destroyed;
    _classListsHoles = true;
    SceneObject& owner = *c._owner;
    owner._transform.MarkChanged();
    // Frees `c`, so nothing may use it afterwards; that is why the owner was fetched before.
    std::erase_if(owner._components, [&c](const std::unique_ptr<Component>& owned) { return owned.get() == &c; });
}

void World::CompactObjects() {
    if (!_objectHoles) return;
    size_t kept = 0;
    for (auto& o : _objects) {
        if (!o) continue;
        o->_objectIndex = kept;
        // Ahead of the first hole this assigns a pointer to itself, which unique_ptr survives.
        _objects[kept++] = std::move(o);
    }
    _objects.resize(kept);
    _objectHoles = false;
}

void World::FlushDestroyed() {
    if (!_delayedDestroy.empty()) {
        // Destroy without a delay only adds to _destroyQueue, so this loop's list does not change,
        // and the objects are destroyed below in the same flush.
        for (const DelayedDestroy& d : _delayedDestroy)
            if (d.due <= _time.time && d.object) Destroy(*d.object);
        std::erase_if(_delayedDestroy, [this](const DelayedDestroy& d) { return d.due <= _time.time || !d.object; });
    }
    // OnDestroy hooks may destroy more; keep going until nothing is left.
    while (!_destroyQueue.empty() || !_componentDestroyQueue.empty()) {
        std::vector<Ref<Component>> components;
        components.swap(_componentDestroyQueue);
        for (const auto& ref : components)
            if (Component* c = ref.Get()) DestroyNow(*c);
        // Refs resolve to null for objects that already went, such as a queued child whose parent
        // came earlier.
        std::vector<Ref<SceneObject>> objects;
        objects.swap(_destroyQueue);
        for (const auto& ref : objects)
            if (SceneObject* o = ref.Get()) DestroyNow(*o);
    }
    CompactObjects();
    DropDeadFromClassLists();
}

// ---- templates and scenes ----

void World::RegisterTemplate(std::string path, TemplateBuilder builder) {
    _templates[std::move(path)] = std::move(builder);
}

bool World::HasTemplate(std::string_view path) const { return _templates.find(path) != _templates.end(); }

SceneObject* World::Instantiate(std::string_view path, Vec3 position, Quat rotation, Transform* parent) {
    const auto it = _templates.find(path);
    if (it == _templates.end()) {
        Log::Error("No object template at " + std::string(path));
        return nullptr;
    }
    // Holds back Awake and OnEnable until this returns, so hooks see the final parent, position
    // and rotation.
    BuildScope build(*this);
    SceneObject& root = it->second(*this);
    if (parent) root.transform().SetParent(parent, false);
    root.transform().SetPosition(position);
    root.transform().SetRotation(rotation);
    return &root;
}

void World::RegisterScene(std::string name, SceneBuilder builder) { _scenes[std::move(name)] = std::move(builder); }

std::shared_ptr<const SceneLoad> World::LoadSceneAsync(std::string_view name) {
    // Rejecting unknown names here lets CompleteSceneLoad use its lookup unchecked.
    if (_scenes.find(name) == _scenes.end()) throw std::invalid_argument("unknown scene: " + std::string(name));
    // A newer request replaces one still pending, whose isDone then stays false.
    _pendingLoad = std::make_shared<SceneLoad>();
    _pendingLoad->name = std::string(name);
    return _pendingLoad;
}

void World::CompleteSceneLoad() {
    // Moved out first, so a load requested by a hook or builder below is kept for the next Step.
    const std::shared_ptr<SceneLoad> load = std::move(_pendingLoad);
    for (size_t i = 0; i < _objects.size(); ++i) {
        SceneObject* o = _objects[i].get();
        if (o && !o->transform().parent() && !o->_surviveSceneLoad) DestroyNow(*o);
    }
    CompactObjects();
    _activeScene = load->name;
    {
        // The inner block ends the build, and so runs the wake hooks, before isDone is set and the
        // SceneBuilt hooks run.
        BuildScope build(*this);
        _scenes.find(load->name)->second(*this);
    }
    load->isDone = true;
    RunStage(FrameStage::SceneBuilt);
}

// ---- frame ----

void World::AddFixedStepHook(FixedStepHook& hook) { _fixedHooks.push_back(&hook); }

void World::RemoveFixedStepHook(FixedStepHook& hook) { std::erase(_fixedHooks, &hook); }

void World::AddStageHook(FrameStage stage, std::function<void()> hook) {
    _stageHooks[static_cast<size_t>(stage)].push_back(std::move(hook));
}

void World::RunStage(FrameStage stage) {
    for (const auto& hook : _stageHooks[static_cast<size_t>(stage)]) hook();
}

void World::Step(float unscaledDeltaTime) {
    if (_shutDown) return;
    _time.unscaledDeltaTime = unscaledDeltaTime;
    // The cap applies before the scale: a 1 second stall at scale 2 adds about 0.667 scaled
    // seconds, while unscaled time gets the full second.
    _time.deltaTime = std::min(unscaledDeltaTime, FrameTime::kMaximumDeltaTime) * _time.timeScale;
    _time.unscaledTime += _time.unscaledDeltaTime;
    _time.time += _time.deltaTime;
    ++_time.frameCount;
    _scheduler.SetClock(_time.time, _time.unscaledTime, _time.frameCount);
    RunStage(FrameStage::ClockSet);

    // Comes before the counts below, so the new scene's components start and update in this same
    // frame.
    if (_pendingLoad) CompleteSceneLoad();

    // Start comes before a component's first FixedUpdate as well as its first Update. What
    // went live before this point is started here; what goes live later this frame is
    // started in the Update pass, at its place in the live order.
    const size_t settled = _live.size();
    // Components enabled by a Start land past both this count and `settled`, so they are updated
    // by the later loop and not twice.
    const size_t settledUpdating = _hooked[Index(FrameHook::Update)].size();
    const size_t waiting = _unstarted.size();
    for (size_t i = 0; i < waiting; ++i)
        if (Component* c = _unstarted[i]) StartOnce(*c);

    _fixedAccumulator += _time.deltaTime;
    // The margin keeps rounding from putting off a step that is due. A frame of 0.05 seconds on an
    // empty accumulator runs two steps and carries 0.01 over.
    while (_fixedAccumulator >= FrameTime::kFixedDeltaTime - 1e-6) {
        _fixedAccumulator -= FrameTime::kFixedDeltaTime;
        _time.inFixedStep = true;
        RunHooked<FrameHook::FixedUpdate>(_hooked[Index(FrameHook::FixedUpdate)].size(), true);
        for (FixedStepHook* hook : _fixedHooks) hook->FixedStep(FrameTime::kFixedDeltaTime);
        _time.inFixedStep = false;
    }

    // Read after the fixed steps, so components enabled in them are started this frame; those
    // enabled during the updates below wait for the next Step.
    const size_t live = _live.size();
    RunHooked<FrameHook::Update>(settledUpdating, false);  // all started above
    for (size_t i = settled; i < live; ++i) {
        Component* c = _live[i];
        if (!c) continue;
        StartOnce(*c);
        // Start may have disabled it.
        if (c->_live && !(c->_unusedHooks & Bit(FrameHook::Update))) RunHook<FrameHook::Update>(*c);
    }
    // Finished web requests call back here, so a routine waiting on one resumes this frame.
    RunStage(FrameStage::AfterUpdate);
    _scheduler.ResumeFrame();
    RunHooked<FrameHook::LateUpdate>(_hooked[Index(FrameHook::LateUpdate)].size(), true);
    if (_render) _render();
    _scheduler.ResumeEndOfFrame();
    // Destroying makes new holes, so compaction follows it, when no pass is walking the lists.
    FlushDestroyed();
    CompactLive();
}

void World::NotifyFocus(bool focused) {
    ForEachLive([focused](Component& c) { c.OnApplicationFocus(focused); });
}

void World::NotifyPause(bool paused) {
    ForEachLive([paused](Component& c) { c.OnApplicationPause(paused); });
}

void World::Shutdown() {
    if (_shutDown) return;
    // Set before any hook runs, so a nested Shutdown or Step returns at once.
    _shutDown = true;
    ForEachLive([](Component& c) { c.OnApplicationQuit(); });
    // The size is read again each round, so root objects created by an OnDestroy hook are
    // destroyed too. Objects marked to survive scene loads are not spared.
    for (size_t i = 0; i < _objects.size(); ++i) {
        SceneObject* o = _objects[i].get();
        if (o && !o->transform().parent()) DestroyNow(*o);
    }
    _objects.clear();
    _byClass.clear();
    // These lists hold raw pointers to components and are emptied once the objects are gone.
    _live.clear();
    _livePoseReaders = 0;
    for (auto& list : _hooked) list.clear();
    _unstarted.clear();
}

}  // namespace engine
