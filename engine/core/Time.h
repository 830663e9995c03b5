#pragma once
// Frame timing. Scaled time drives the game; unscaled time ignores the time scale.

#include <cstdint>

namespace engine {

struct FrameTime {
    static constexpr float kFixedDeltaTime = 0.02f;
    // A long stall is not replayed in full: at most this much scaled time per frame.
    static constexpr float kMaximumDeltaTime = 0.3333333f;

    float deltaTime = 0.0f;          // scaled seconds of this frame
    float unscaledDeltaTime = 0.0f;  // real seconds of this frame
    double time = 0.0;               // scaled seconds since start, at this frame's start
    double unscaledTime = 0.0;       // unscaled seconds since start
    float timeScale = 1.0f;
    uint64_t frameCount = 0;  // frames begun so far; 1 during the first frame
    bool inFixedStep = false;
};

// Static view of the current runtime's clock, for game code.
class Time {
public:
    static float deltaTime();
    static float unscaledDeltaTime();
    static float time();
    static float unscaledTime();
    static double unscaledTimeAsDouble();
    static double timeAsDouble();
    static float timeScale();
    static void SetTimeScale(float scale);
    static uint64_t frameCount();
    static float fixedDeltaTime() { return FrameTime::kFixedDeltaTime; }
};

}  // namespace engine
