/*
 * Drives the runtime frame by frame for a backend. Each pass clears the input edges, pumps events,
 * asks for the frame's length, steps or halts the game, shows the frame and logs its times.
 * However the loop ends, the runtime is then shut down and detached from the backend.
 */
#include <nlohmann/json.hpp>

#include "engine/app/Application.h"
#include "engine/core/OutputFailure.h"
#include "engine/render/ImmediateDraw.h"
#include "engine/runtime/Backend.h"
#include "engine/runtime/FrameTimeLog.h"
#include "engine/runtime/Runtime.h"
#include "engine/services/PlatformServices.h"
#include "engine/trace/Trace.h"

namespace engine {

uint64_t RunMainLoop(Runtime& runtime, Backend& backend, const MainLoopOptions& options) {
    runtime.SetRenderHook([&runtime, &backend] { backend.Render(runtime); });
    runtime.audio().SetDevice(backend.audioDevice());
    uint64_t frames = 0;
    using Clock = FrameTimeLog::Clock;
    Clock::time_point frameStart = Clock::now();
    while (!Application::quitRequested() && (!options.maxFrames || frames < *options.maxFrames)) {
        runtime.input().BeginFrame();
        // Stopping here leaves the unfinished frame out of the count.
        if (!backend.PumpEvents(runtime)) break;
        const Clock::time_point pacingStart = Clock::now();
        const float delta = backend.FrameDelta();
        const Clock::duration paced = Clock::now() - pacingStart;
        PlatformServices::Frame(delta);
        // A full-screen ad halts the game: no component runs and game time stands still,
        // while the overlay counts down on real frames and is still drawn.
        if (PlatformServices::haltsGame())
            backend.Render(runtime);
        else
            runtime.Step(delta);
        backend.EndFrame(runtime);
        ImmediateDraw::Clear();
        ++frames;
        Trace::Flush();
        if (options.frameTimes) {
            // One reading both ends this frame and starts the next, so no time falls between them.
            const Clock::time_point next = Clock::now();
            options.frameTimes->Add(frameStart, paced, next);
            frameStart = next;
        }
        if (OutputFailure::first()) break;
    }
    Trace::Emit("quit", {{"frames", frames}});
    runtime.Shutdown();
    // The hook holds the backend by reference, so it is removed in case the runtime outlives the
    // backend.
    runtime.SetRenderHook({});
    runtime.audio().SetDevice(nullptr);
    return frames;
}

}  // namespace engine
