/*
 * Runs a clock through a list of named states, with one pointer into that list marking the state
 * in force. Every entry to a state goes through Play, whether from game code, OnEnable or Update,
 * so the pointer, the clock and the missing-next flag change together. Until a state is entered,
 * the queries answer with empty or zero values.
 */
#include "engine/render/Animator.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {

void Animator::AddState(AnimatorState state) {
    if (state.name.empty()) throw std::invalid_argument("an animator state needs a name");
    if (HasState(state.name)) throw std::invalid_argument("animator state " + state.name + " exists already");
    if (!std::isfinite(state.length) || state.length <= 0.0f)
        throw std::invalid_argument("animator state " + state.name + " needs a positive length");
    // _current points into the vector: keep it across a reallocation.
    const std::string current = currentStateName();
    _states.push_back(std::move(state));
    // Names are unique, so this finds the same state at its new address. The name above is a copy
    // because a reference would dangle with the old storage.
    if (!current.empty()) _current = Find(current);
}

const AnimatorState* Animator::Find(std::string_view name) const {
    const auto it =
        std::find_if(_states.begin(), _states.end(), [&](const AnimatorState& s) { return s.name == name; });
    return it == _states.end() ? nullptr : &*it;
}

bool Animator::Play(std::string_view stateName, float normalizedTime) {
    const AnimatorState* state = Find(stateName);
    if (!state) {
        Log::Warning("Animator has no state " + std::string(stateName), this);
        return false;
    }
    _current = state;
    // Starting at 0.5 in a 2 second state sets the clock to 1 second; a negative start counts as
    // 0.
    _timeInState = std::max(normalizedTime, 0.0f) * state->length;
    _nextMissing = false;
    return true;
}

const std::string& Animator::currentStateName() const {
    static const std::string none;
    return _current ? _current->name : none;
}

float Animator::normalizedTime() const {
    if (!_current) return 0.0f;
    const float t = _timeInState / _current->length;
    // Update lets a one-shot's clock run past its length, so it is capped here: 3 seconds into a 2
    // second state reads 1, or 1.5 if it loops.
    return _current->loop ? t : std::min(t, 1.0f);
}

float Animator::currentStateLength() const { return _current ? _current->length : 0.0f; }

bool Animator::IsFinished() const { return _current && !_current->loop && _timeInState >= _current->length; }

void Animator::OnEnable() {
    if (!_states.empty()) Play(_states.front().name);
}

void Animator::Update() {
    if (!_current) return;
    _timeInState += world().time().deltaTime * _speed;
    if (_current->loop || _timeInState < _current->length || _current->next.empty() || _nextMissing) return;
    // One move per frame: a chain of short one-shot states advances a state each frame.
    // A next state that does not exist is reported once; the state then holds its end.
    _nextMissing = !Play(_current->next);
}

}  // namespace engine
