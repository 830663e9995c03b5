/*
 * Ties a component to its world: memory comes from a size-class pool, routines and delayed calls
 * go to the world's scheduler with the component as owner, and enabling or disabling registers it
 * with the world or takes it out. These calls reach the world through _owner, so it must be set
 * before they are used.
 */
#include "engine/core/Component.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/SizeClassPool.h"
#include "engine/core/World.h"

namespace engine {

namespace {
// Classes of 16 bytes up to 512; larger components go to the heap.
using ComponentPool = detail::SizeClassPool<16, 32>;
}  // namespace

void* Component::operator new(std::size_t size) { return ComponentPool::Allocate(size); }
// The virtual destructor makes delete pass the size of the object's real class, the same size it
// was allocated with, so the pool can find its size class again.
void Component::operator delete(void* memory, std::size_t size) noexcept { ComponentPool::Free(memory, size); }

Transform& Component::transform() const { return _owner->transform(); }
World& Component::world() const { return _owner->world(); }

void Component::Update() { _unusedHooks |= World::Bit(FrameHook::Update); }
void Component::FixedUpdate() { _unusedHooks |= World::Bit(FrameHook::FixedUpdate); }
void Component::LateUpdate() { _unusedHooks |= World::Bit(FrameHook::LateUpdate); }

void Component::SetEnabled(bool enabled) {
    if (_enabled == enabled) return;
    _enabled = enabled;
    World& rt = world();
    if (enabled) {
        // On an inactive object only the flag changes; otherwise Wake comes first, since Awake
        // must run before OnEnable.
        if (_owner->activeInHierarchy()) {
            rt.Wake(*this);
            rt.Activate(*this);
        }
    } else {
        rt.Deactivate(*this);
    }
}

RoutineId Component::StartRoutine(Routine routine) {
    if (!_live) {
        Log::Warning("Routine couldn't be started because " + _owner->name() + " is not active", this);
        return {};
    }
    return world().scheduler().Start(std::move(routine), *this);
}

void Component::StopRoutine(RoutineId id) { world().scheduler().StopOwned(*this, id); }

void Component::StopAllRoutines() { world().scheduler().StopAll(*this); }

void Component::Invoke(std::string name, float seconds, std::function<void()> call) {
    world().scheduler().Invoke(*this, std::move(name), seconds, std::move(call));
}

void Component::CancelInvoke(std::string_view name) { world().scheduler().CancelInvoke(*this, name); }
void Component::CancelInvoke() { world().scheduler().CancelAllInvokes(*this); }
bool Component::IsInvoking(std::string_view name) const { return world().scheduler().IsInvoking(*this, name); }

}  // namespace engine
