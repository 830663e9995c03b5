#pragma once
// A scenario script as the input driver over another backend: each frame its commands run
// after the inner backend's events, and the run ends when the script does.

#include "engine/runtime/BackendDecorator.h"
#include "engine/script/ScenarioScript.h"

namespace engine {

class ScriptBackend final : public BackendDecorator {
public:
    ScriptBackend(Backend& inner, ScenarioRunner& runner) : BackendDecorator(inner), _runner(runner) {}

    bool PumpEvents(Runtime& runtime) override { return BackendDecorator::PumpEvents(runtime) && _runner.BeginFrame(); }

private:
    ScenarioRunner& _runner;
};

}  // namespace engine
