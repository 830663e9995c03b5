#pragma once
// Routes the pointer of a world to the handlers of its enabled UI roots. One gesture at a
// time: the press picks the topmost handler, later moves and the release follow it.

#include "engine/core/Math.h"

namespace engine {

class PointerHandler;
class World;
class SceneObject;

class UiInput {
public:
    // Lays out the world's roots and delivers this frame's pointer events. Runs once per
    // frame, from the Update of whichever root comes first.
    static void Process(World& world);
    // Drops the gesture of a world whose last root went away, so a later world (maybe
    // at the same address) starts clean.
    static void Forget(const World& world);
    // The topmost interactable handler at a screen pixel across the world's roots, as of
    // their last layout, skipping `exclude` and everything below it.
    static PointerHandler* HitTest(World& world, Vec2 screen, const SceneObject* exclude = nullptr);
};

}  // namespace engine
