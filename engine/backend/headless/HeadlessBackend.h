#pragma once
// No window, no sound: fixed frames of the standard length and no input of its own (a
// driver stacked on it, such as a ScriptBackend, feeds that).

#include "engine/runtime/Backend.h"

namespace engine {

class HeadlessBackend final : public Backend {
public:
    static constexpr float kFrameDelta = kStandardFrameDelta;

    bool PumpEvents(Runtime&) override { return true; }
    float FrameDelta() override { return kFrameDelta; }
    void Render(Runtime&) override {}
};

}  // namespace engine
