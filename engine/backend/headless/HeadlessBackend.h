#pragma once
// No window, no sound: fixed 1/60 s frames, input only from a scenario script.

#include <memory>

#include "engine/runtime/Backend.h"
#include "engine/script/ScenarioScript.h"

namespace engine {

class HeadlessBackend final : public Backend {
public:
    static constexpr float kFrameDelta = 1.0f / 60.0f;

    // With a runner, the run ends when its script ends.
    explicit HeadlessBackend(ScenarioRunner* runner = nullptr) : _runner(runner) {}

    bool PumpEvents(Runtime&) override { return !_runner || _runner->BeginFrame(); }
    float FrameDelta() override { return kFrameDelta; }
    void Render(Runtime&) override {}

private:
    ScenarioRunner* _runner;
};

}  // namespace engine
