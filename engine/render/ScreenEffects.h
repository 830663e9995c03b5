#pragma once
// Screen-space effects and debug drawing that game code asks for by parameters only. The
// running backend installs its own implementation in the live runtime; until then (and
// headless) the runtime's own keeps the bloom switch and drops shock waves, which nothing
// would draw, and its debug drawing records every request. Tests install a recording one
// to read the waves. With no runtime live, requests are dropped.

#include <vector>

#include "engine/core/Math.h"

namespace engine {

struct ShockWaveRequest {
    Vec3 worldCenter;
    float radius;     // largest radius, in world units
    float speed;      // growth, in world units per second
    float amplitude;  // distortion strength
};

class ScreenEffects {
public:
    virtual ~ScreenEffects() = default;
    virtual void PlayShockWave(const ShockWaveRequest& wave) = 0;
    virtual void SetBloomEnabled(bool enabled) = 0;
    virtual bool bloomEnabled() const = 0;

    static ScreenEffects& Current();
    // Null restores the recording implementation. The caller keeps ownership; installing
    // one with no runtime live throws std::logic_error.
    static void Install(ScreenEffects* effects);
};

class RecordingScreenEffects final : public ScreenEffects {
public:
    void PlayShockWave(const ShockWaveRequest& wave) override { waves.push_back(wave); }
    void SetBloomEnabled(bool enabled) override { bloom = enabled; }
    bool bloomEnabled() const override { return bloom; }

    std::vector<ShockWaveRequest> waves;
    bool bloom = false;
};

// The runtime's effects while no backend draws: a long headless run asks for a wave with
// every kill, so none is kept.
class UndrawnScreenEffects final : public ScreenEffects {
public:
    void PlayShockWave(const ShockWaveRequest&) override {}
    void SetBloomEnabled(bool enabled) override { _bloom = enabled; }
    bool bloomEnabled() const override { return _bloom; }

private:
    bool _bloom = false;
};

struct DebugLine {
    Vec3 start;
    Vec3 end;
    Color color;
    float duration;  // seconds the line stays drawn
    bool depthTest;
};

class DebugDraw {
public:
    virtual ~DebugDraw() = default;
    virtual void Line(const DebugLine& line) = 0;
    // A request to stop in the debugger; never traps by itself.
    virtual void Break() = 0;

    static DebugDraw& Current();
    static void Install(DebugDraw* draw);
};

class RecordingDebugDraw final : public DebugDraw {
public:
    void Line(const DebugLine& line) override { lines.push_back(line); }
    void Break() override { ++breaks; }

    std::vector<DebugLine> lines;
    int breaks = 0;
};

// One runtime's effects and debug drawing: the installed ones, or its own.
struct ScreenEffectsSlots {
    UndrawnScreenEffects undrawnEffects;
    ScreenEffects* effects = nullptr;
    RecordingDebugDraw recordingDraw;
    DebugDraw* draw = nullptr;
};

}  // namespace engine
