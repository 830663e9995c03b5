/*
 * Answers static clock reads from the FrameTime of the current World, looked up afresh on each
 * call. With no current World, reads see a default FrameTime, so deltas are zero, and setting the
 * scale does nothing.
 */
#include "engine/core/Time.h"

#include "engine/core/World.h"

namespace engine {

namespace {
const FrameTime& Clock() {
    static const FrameTime none;
    const World* rt = World::Current();
    return rt ? rt->time() : none;
}
}  // namespace

float Time::deltaTime() { return Clock().inFixedStep ? FrameTime::kFixedDeltaTime : Clock().deltaTime; }
float Time::unscaledDeltaTime() { return Clock().unscaledDeltaTime; }
float Time::time() { return static_cast<float>(Clock().time); }
double Time::timeAsDouble() { return Clock().time; }
float Time::unscaledTime() { return static_cast<float>(Clock().unscaledTime); }
double Time::unscaledTimeAsDouble() { return Clock().unscaledTime; }
float Time::timeScale() { return Clock().timeScale; }
uint64_t Time::frameCount() { return Clock().frameCount; }

void Time::SetTimeScale(float scale) {
    // A negative scale becomes zero, which stops scaled time; Step applies the new scale from the
    // next frame.
    if (World* rt = World::Current()) rt->time().timeScale = scale < 0.0f ? 0.0f : scale;
}

}  // namespace engine
