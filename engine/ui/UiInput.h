#pragma once
// Routes the pointer of a runtime to the handlers of its enabled UI roots. One gesture at a
// time: the press picks the topmost handler, later moves and the release follow it.

#include "engine/core/Math.h"

namespace engine {

class PointerHandler;
class Runtime;
class SceneObject;

class UiInput {
public:
    // Lays out the runtime's roots and delivers this frame's pointer events. Runs once per
    // frame, from the Update of whichever root comes first.
    static void Process(Runtime& runtime);
    // Drops the gesture of a runtime whose last root went away, so a later runtime (maybe
    // at the same address) starts clean.
    static void Forget(const Runtime& runtime);
    // The topmost interactable handler at a screen pixel across the runtime's roots, as of
    // their last layout, skipping `exclude` and everything below it.
    static PointerHandler* HitTest(Runtime& runtime, Vec2 screen, const SceneObject* exclude = nullptr);
};

}  // namespace engine
