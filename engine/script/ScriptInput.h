#pragma once
// Where a script's pointer and key commands go. A headless run feeds them straight into the
// runtime's input; a window posts them as its own events instead (SdlScriptInput), so they
// come in through the same door as a player's.

#include "engine/core/Math.h"
#include "engine/input/Input.h"

namespace engine {

class ScriptInput {
public:
    virtual ~ScriptInput() = default;
    // `screen` in screen pixels from the bottom-left, as the pointer counts them.
    virtual void Pointer(PointerPhase phase, Vec2 screen) = 0;
    virtual void SetKey(Key key, bool down) = 0;
};

}  // namespace engine
