#pragma once
// The narrow interface the main loop drives. A backend feeds input and application events
// into the runtime before each frame, says how long the frame lasts, and draws after the
// late update. The game never sees it.

#include <cstdint>
#include <optional>

namespace engine {

class AudioDevice;
class FrameTimeLog;
class Runtime;

// The length of a frame when nothing paces it: a headless run, a scripted window, a
// recording's frames unless it says otherwise.
inline constexpr float kStandardFrameDelta = 1.0f / 60.0f;

class Backend {
public:
    virtual ~Backend() = default;
    // Called before each frame, after the input edges were cleared. Returns false to end
    // the run (the window was closed, the script ended).
    virtual bool PumpEvents(Runtime& runtime) = 0;
    // Unscaled length of the coming frame, in seconds.
    virtual float FrameDelta() = 0;
    // Called between LateUpdate and the end-of-frame routines.
    virtual void Render(Runtime& runtime) = 0;
    // Called after the frame's end-of-frame routines: the moment to show the frame.
    virtual void EndFrame(Runtime&) {}
    // The sound output, installed for the run; null keeps the runtime's silent headless one.
    virtual AudioDevice* audioDevice() { return nullptr; }
};

struct MainLoopOptions {
    std::optional<uint64_t> maxFrames;   // stop after this many frames
    FrameTimeLog* frameTimes = nullptr;  // gets every frame's wall times when set
};

// Runs frames until the backend stops, the application asks to quit, or maxFrames pass;
// then shuts the runtime down (OnApplicationQuit, every object destroyed) and traces
// "quit". Returns the number of frames run.
uint64_t RunMainLoop(Runtime& runtime, Backend& backend, const MainLoopOptions& options);

}  // namespace engine
