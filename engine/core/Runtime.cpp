/*
 * Runs the game frame by frame over the objects it owns and a flat list of live components. Step
 * advances the clock, finishes a requested scene load, then runs fixed steps, updates, routines,
 * rendering and destruction in that order. Components pass through Wake and Activate to join the
 * live list, and Deactivate takes them off it. Removal leaves null slots in both lists, so index
 * walks stay valid while hooks run; the compaction passes close the gaps later.
 */
#include "engine/core/Runtime.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/trace/Trace.h"

namespace engine {

namespace {
Runtime*& CurrentSlot() {
    static Runtime* current = nullptr;
    return current;
}
}  // namespace

// Runtimes nest: each keeps the one that was current before it and puts it back on destruction, so
// they must be destroyed in reverse order of creation.
Runtime::Runtime() : _previous(CurrentSlot()) {
    CurrentSlot() = this;
    _live.reserve(1024);
}

Runtime::~Runtime() {
    // Runs while this runtime is still current, so teardown hooks that ask for Current() get this
    // one.
    Shutdown();
    CurrentSlot() = _previous;
}

Runtime* Runtime::Current() { return CurrentSlot(); }

// ---- objects ----

SceneObject& Runtime::CreateObject(std::string name, Transform* parent) {
    std::unique_ptr<SceneObject> object(new SceneObject(*this, std::move(name)));
    SceneObject& ref = *object;
    ref._objectIndex = _objects.size();
    _objects.push_back(std::move(object));
    if (parent) ref.transform().SetParent(parent, false);
    return ref;
}

// Only queues the object; FlushDestroyed does the work. A delay counts in scaled time: 2 seconds
// asked at time 10 falls due at the first flush with time 12 or more, and destroyRequested stays
// false until then.
void Runtime::Destroy(SceneObject& object, float delay) {
    if (delay > 0.0f) {
        _delayedDestroy.push_back({_time.time + delay, &object});
        return;
    }
    if (object._destroyRequested) return;
    object._destroyRequested = true;
    _destroyQueue.emplace_back(&object);
}

void Runtime::DontDestroyOnLoad(SceneObject& object) {
    Transform* root = &object.transform();
    while (root->parent()) root = root->parent();
    // The flag goes on the root because a scene load tests it on roots only, and a root takes its
    // whole subtree with it.
    root->gameObject()._surviveSceneLoad = true;
}

SceneObject* Runtime::Find(std::string_view name) const {
    for (const auto& o : _objects)
        if (o && !o->transform().parent() && o->name() == name && o->activeInHierarchy()) return o.get();
    return nullptr;
}

size_t Runtime::objectCount() const {
    return static_cast<size_t>(std::count_if(_objects.begin(), _objects.end(), [](const auto& o) { return o != nullptr; }));
}

void Runtime::EndBuild() {
    // An inner build leaves waking to the outermost one.
    if (--_buildDepth > 0) return;
    // Wake in creation order; a hook may build more, which lands at the end of the list.
    for (size_t i = 0; i < _pendingWake.size(); ++i) {
        Component* c = _pendingWake[i].Get();
        // A component skipped here has not had Awake; PropagateActivation wakes it once its object
        // becomes active.
        if (!c || !c->gameObject().activeInHierarchy()) continue;
        Wake(*c);
        Activate(*c);
    }
    _pendingWake.clear();
}

void Runtime::Wake(Component& c) {
    if (c._awoken) return;
    // Set before the hook, so a nested Wake during Awake does not run it twice.
    c._awoken = true;
    c.Awake();
}

void Runtime::Activate(Component& c) {
    if (c._live || !c._awoken || !c._enabled || c._owner->_destroyRequested || !c._owner->activeInHierarchy()) return;
    // Listed before OnEnable, so a hook that disables its own component finds it live and
    // Deactivate can undo this.
    AddLive(c);
    c.OnEnable();
}

void Runtime::Deactivate(Component& c) {
    if (!c._live) return;
    RemoveLive(c);
    c.OnDisable();
    // Stopped after OnDisable, so routines started by that hook end too.
    c.StopAllRoutines();
}

void Runtime::AddLive(Component& c) {
    c._live = true;
    c._liveIndex = _live.size();
    _live.push_back(&c);
}

void Runtime::RemoveLive(Component& c) {
    c._live = false;
    // A null slot instead of an erase: ForEachLive may be walking this list by index, and shifting
    // entries would make it skip one.
    _live[c._liveIndex] = nullptr;
    _liveHoles = true;
}

// Closes the gaps in place, keeping order: [A, null, C] becomes [A, C] and C's index drops from 2
// to 1. Must not run during a ForEachLive pass.
void Runtime::CompactLive() {
    if (!_liveHoles) return;
    size_t kept = 0;
    for (Component* c : _live) {
        if (!c) continue;
        c->_liveIndex = kept;
        _live[kept++] = c;
    }
    _live.resize(kept);
    _liveHoles = false;
}

template <class Hook>
void Runtime::ForEachLive(Hook hook) {
    // Components woken during the pass start next frame.
    const size_t count = _live.size();
    // Indexes, not iterators, because a hook may append a component and make the vector
    // reallocate.
    for (size_t i = 0; i < count; ++i)
        if (Component* c = _live[i]) hook(*c);
}

void Runtime::DestroyNow(SceneObject& object) {
    // Walks a copy, since each child removes itself from this list when it detaches.
    for (Transform* child : std::vector<Transform*>(object.transform().children())) DestroyNow(child->gameObject());
    // All components are disabled before the first OnDestroy runs.
    for (const auto& c : object._components) Deactivate(*c);
    for (const auto& c : object._components) {
        c->StopAllRoutines();
        c->CancelInvoke();
        // A component that never had Awake gets no OnDestroy.
        if (c->_awoken) c->OnDestroy();
    }
    object.transform().SetParent(nullptr, false);
    _objects[object._objectIndex].reset();
    _objectHoles = true;
}

void Runtime::CompactObjects() {
    if (!_objectHoles) return;
    size_t kept = 0;
    for (auto& o : _objects) {
        if (!o) continue;
        o->_objectIndex = kept;
        // With no gap so far an entry moves onto itself, which unique_ptr allows.
        _objects[kept++] = std::move(o);
    }
    _objects.resize(kept);
    _objectHoles = false;
}

void Runtime::FlushDestroyed() {
    if (!_delayedDestroy.empty()) {
        for (const DelayedDestroy& d : _delayedDestroy)
            if (d.due <= _time.time && d.object) Destroy(*d.object);
        std::erase_if(_delayedDestroy, [this](const DelayedDestroy& d) { return d.due <= _time.time || !d.object; });
    }
    // OnDestroy hooks may destroy more; keep going until nothing is left.
    while (!_destroyQueue.empty()) {
        // Swapped out so that hooks can queue more without disturbing this loop. An entry may
        // already be gone when its parent came earlier in the batch, hence the check on each.
        std::vector<Ref<SceneObject>> batch;
        batch.swap(_destroyQueue);
        for (const auto& ref : batch)
            if (SceneObject* o = ref.Get()) DestroyNow(*o);
    }
    CompactObjects();
}

// ---- templates and scenes ----

void Runtime::RegisterTemplate(std::string path, TemplateBuilder builder) { _templates[std::move(path)] = std::move(builder); }

bool Runtime::HasTemplate(std::string_view path) const { return _templates.find(path) != _templates.end(); }

SceneObject* Runtime::Instantiate(std::string_view path, Vec3 position, Quat rotation, Transform* parent) {
    const auto it = _templates.find(path);
    if (it == _templates.end()) {
        Log::Error("No object template at " + std::string(path));
        return nullptr;
    }
    // Components wake when the build ends, after the parent and pose are set, so Awake sees the
    // final position.
    BuildScope build(*this);
    SceneObject& root = it->second(*this);
    if (parent) root.transform().SetParent(parent, false);
    root.transform().SetPosition(position);
    root.transform().SetRotation(rotation);
    return &root;
}

void Runtime::RegisterScene(std::string name, SceneBuilder builder) { _scenes[std::move(name)] = std::move(builder); }

std::shared_ptr<const SceneLoad> Runtime::LoadSceneAsync(std::string_view name) {
    // Checked here so that CompleteSceneLoad can use its lookup without testing it.
    if (_scenes.find(name) == _scenes.end()) throw std::invalid_argument("unknown scene: " + std::string(name));
    _pendingLoad = std::make_shared<SceneLoad>();
    _pendingLoad->name = std::string(name);
    return _pendingLoad;
}

void Runtime::CompleteSceneLoad() {
    // Taken out first, so a load requested by a hook during this one is kept for the next Step.
    const std::shared_ptr<SceneLoad> load = std::move(_pendingLoad);
    // The size is read again each turn, so roots created by OnDestroy hooks are destroyed as well.
    for (size_t i = 0; i < _objects.size(); ++i) {
        SceneObject* o = _objects[i].get();
        if (o && !o->transform().parent() && !o->_surviveSceneLoad) DestroyNow(*o);
    }
    CompactObjects();
    _activeScene = load->name;
    {
        BuildScope build(*this);
        _scenes.find(load->name)->second(*this);
    }
    load->isDone = true;
    Trace::Emit("scene", {{"name", load->name}});
}

// ---- frame ----

void Runtime::AddFixedStepHook(FixedStepHook& hook) { _fixedHooks.push_back(&hook); }

void Runtime::RemoveFixedStepHook(FixedStepHook& hook) { std::erase(_fixedHooks, &hook); }

void Runtime::Step(float unscaledDeltaTime) {
    if (_shutDown) return;
    _time.unscaledDeltaTime = unscaledDeltaTime;
    // The cap applies before the scale: at time scale 2, deltaTime can reach twice the maximum.
    // Unscaled time is not capped.
    _time.deltaTime = std::min(unscaledDeltaTime, FrameTime::kMaximumDeltaTime) * _time.timeScale;
    _time.unscaledTime += _time.unscaledDeltaTime;
    _time.time += _time.deltaTime;
    ++_time.frameCount;
    _scheduler.SetClock(_time.time, _time.unscaledTime, _time.frameCount);

    if (_pendingLoad) CompleteSceneLoad();

    _fixedAccumulator += _time.deltaTime;
    // A delta of two and a half steps runs two and carries the half over. The small tolerance
    // keeps rounding from pushing a step that is just due into the next frame.
    while (_fixedAccumulator >= FrameTime::kFixedDeltaTime - 1e-6) {
        _fixedAccumulator -= FrameTime::kFixedDeltaTime;
        _time.inFixedStep = true;
        // There is no check for Start here, so a new component can get FixedUpdate before Start.
        ForEachLive([](Component& c) { c.FixedUpdate(); });
        // A hook must not add or remove hooks from FixedStep, because this loop walks the vector
        // itself.
        for (FixedStepHook* hook : _fixedHooks) hook->FixedStep(FrameTime::kFixedDeltaTime);
        _time.inFixedStep = false;
    }

    ForEachLive([](Component& c) {
        if (!c._started) {
            c._started = true;
            c.Start();
            if (!c._live) return;  // Start disabled it
        }
        c.Update();
    });
    _scheduler.ResumeFrame();
    ForEachLive([](Component& c) {
        // Skips components enabled during the update pass that have not had Start yet.
        if (c._started) c.LateUpdate();
    });
    if (_render) _render();
    _scheduler.ResumeEndOfFrame();
    // Comes after rendering and the end-of-frame routines, so an object destroyed this frame
    // exists through both. It leaves gaps in the live list, so compaction follows.
    FlushDestroyed();
    CompactLive();
}

void Runtime::NotifyFocus(bool focused) {
    ForEachLive([focused](Component& c) { c.OnApplicationFocus(focused); });
}

void Runtime::NotifyPause(bool paused) {
    ForEachLive([paused](Component& c) { c.OnApplicationPause(paused); });
}

void Runtime::Shutdown() {
    if (_shutDown) return;
    // Set before the hooks, so a nested Shutdown or Step returns at once.
    _shutDown = true;
    ForEachLive([](Component& c) { c.OnApplicationQuit(); });
    for (size_t i = 0; i < _objects.size(); ++i) {
        SceneObject* o = _objects[i].get();
        // Objects marked to survive scene loads are destroyed here too.
        if (o && !o->transform().parent()) DestroyNow(*o);
    }
    _objects.clear();
    _live.clear();
}

}  // namespace engine
