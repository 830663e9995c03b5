#pragma once
// An animator with named states. Each state lasts `length` seconds of scaled time; a
// looping state repeats, a one-shot state ends and then moves on to its `next` state (or
// holds its last frame when it has none). The first state added is the default, entered
// each time the animator becomes active and enabled. Time advances in Update.

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"

namespace engine {

struct AnimatorState {
    std::string name;
    float length = 1.0f;  // seconds
    bool loop = false;
    std::string next;  // entered when a one-shot state ends; empty to stay
};

class Animator final : public Component {
public:
    // Throws std::invalid_argument for an empty or repeated name or a length that is not
    // positive.
    void AddState(AnimatorState state);
    bool HasState(std::string_view name) const { return Find(name) != nullptr; }

    // Enters the state at `normalizedTime` (0 its start, 1 its end). An unknown name logs a
    // warning, changes nothing and returns false.
    bool Play(std::string_view stateName, float normalizedTime = 0.0f);

    // Empty before any state was entered.
    const std::string& currentStateName() const;
    bool IsInState(std::string_view name) const { return _current && _current->name == name; }
    // Time in the current state over its length. A looping state counts its passes
    // (1.25 is a quarter into the second pass); a one-shot state stops at 1.
    float normalizedTime() const;
    // Seconds; 0 before any state was entered.
    float currentStateLength() const;
    // A one-shot state that reached its end (and had no next state to move to).
    bool IsFinished() const;

    // Multiplies the passing of time; 0 freezes the animation.
    float speed() const { return _speed; }
    void SetSpeed(float speed) { _speed = speed; }

protected:
    void OnEnable() override;
    void Update() override;

private:
    const AnimatorState* Find(std::string_view name) const;

    std::vector<AnimatorState> _states;
    const AnimatorState* _current = nullptr;  // into _states
    float _timeInState = 0.0f;
    float _speed = 1.0f;
    bool _nextMissing = false;
};

}  // namespace engine
