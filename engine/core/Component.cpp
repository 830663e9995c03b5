#include "engine/core/Component.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/runtime/Runtime.h"

namespace engine {

Transform& Component::transform() const { return _owner->transform(); }
Runtime& Component::runtime() const { return _owner->runtime(); }

void Component::Update() { _unusedHooks |= Runtime::Bit(FrameHook::Update); }
void Component::FixedUpdate() { _unusedHooks |= Runtime::Bit(FrameHook::FixedUpdate); }
void Component::LateUpdate() { _unusedHooks |= Runtime::Bit(FrameHook::LateUpdate); }

void Component::SetEnabled(bool enabled) {
    if (_enabled == enabled) return;
    _enabled = enabled;
    Runtime& rt = runtime();
    if (enabled) {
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
    return runtime().scheduler().Start(std::move(routine), *this);
}

void Component::StopRoutine(RoutineId id) {
    for (const RoutineId& own : _routines)
        if (own == id) return runtime().scheduler().Stop(id);
}

void Component::StopAllRoutines() {
    // Stopping removes ids from the list, so work on a copy (only when there is any).
    if (_routines.empty()) return;
    const std::vector<RoutineId> ids = _routines;
    for (const RoutineId& id : ids) runtime().scheduler().Stop(id);
}

void Component::Invoke(std::string name, float seconds, std::function<void()> call) {
    runtime().scheduler().Invoke(*this, std::move(name), seconds, std::move(call));
}

void Component::CancelInvoke(std::string_view name) { runtime().scheduler().CancelInvoke(*this, name); }
void Component::CancelInvoke() { runtime().scheduler().CancelAllInvokes(*this); }
bool Component::IsInvoking(std::string_view name) const { return runtime().scheduler().IsInvoking(*this, name); }

}  // namespace engine
