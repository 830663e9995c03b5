#pragma once
// The base of the tweens: a factor from 0 to 1 over `duration` seconds (after `delay`),
// eased, played forward or in reverse, once, looping or back and forth. A Once tween that
// reaches its end stops and runs onFinished. Unscaled time by default (UI keeps moving
// while the game is slowed or paused); scaled time when asked.

#include "engine/core/Component.h"
#include "engine/ui/Signal.h"

namespace engine {

class Tweener : public Component {
public:
    enum class Style { Once, Loop, PingPong };
    enum class Method { Linear, EaseIn, EaseOut, EaseInOut };

    // After a Once tween reached its end (1 forward, 0 in reverse); not for loops.
    Signal<> onFinished;

    float duration() const { return _duration; }
    // Seconds; zero or less jumps to the end at the next update.
    void SetDuration(float seconds) { _duration = seconds; }
    float delay() const { return _delay; }
    void SetDelay(float seconds) { _delay = seconds; }
    Style style() const { return _style; }
    void SetStyle(Style style) { _style = style; }
    Method method() const { return _method; }
    void SetMethod(Method method) { _method = method; }
    bool ignoreTimeScale() const { return _ignoreTimeScale; }
    void SetIgnoreTimeScale(bool on) { _ignoreTimeScale = on; }

    float tweenFactor() const { return _factor; }
    bool playing() const { return _playing; }
    bool forward() const { return _direction > 0; }

    void PlayForward() { Play(true); }
    void PlayReverse() { Play(false); }
    // Plays on from where it is; a tween that was stopped waits its delay first.
    void Play(bool forward);
    // Stops where it is.
    void Stop() { _playing = false; }
    // Back to the start of its current direction (0 forward, 1 in reverse), applied at once.
    void ResetToBeginning();
    // Applies the tween at a factor (eased) without changing what plays.
    void Sample(float factor);

protected:
    void Update() override;
    // Sets the target at an eased factor (usually 0..1; eases may not overshoot).
    virtual void OnSample(float eased) = 0;

private:
    float Ease(float t) const;

    float _duration = 1.0f;
    float _delay = 0.0f;
    Style _style = Style::Once;
    Method _method = Method::Linear;
    bool _ignoreTimeScale = true;
    float _factor = 0.0f;
    float _direction = 1.0f;
    float _delayLeft = 0.0f;
    bool _playing = false;
};

}  // namespace engine
