#pragma once
// The one pointer (finger or mouse) in screen pixels of engine::Screen, counted like the
// cameras' screen points: from the bottom-left corner, y up (a backend whose events count
// from the top flips them).
// Backends and the scenario runner feed it; the UI reads this frame's events in order, so
// a press and a release in one frame are both seen.

#include <cstddef>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

enum class PointerPhase { Down, Move, Up };

struct PointerEvent {
    PointerPhase phase;
    Vec2 position;  // screen pixels
};

class Pointer {
public:
    // Farther than this from the press point (in pixels) and the gesture is a drag, not a tap.
    static constexpr float kDragThreshold = 10.0f;

    Pointer();

    // Clears this frame's events, press, release and tap; called as a frame begins.
    void BeginFrame();
    // A press while held, a move or release while up are ignored: one pointer, one gesture.
    void Down(Vec2 screen);
    void Move(Vec2 screen);
    void Up(Vec2 screen);

    bool held() const { return _held; }
    bool pressedThisFrame() const { return _pressed; }
    bool releasedThisFrame() const { return _released; }
    // A release this frame that ended a gesture which never went beyond kDragThreshold.
    bool tappedThisFrame() const { return _tapped; }
    Vec2 position() const { return _position; }
    Vec2 pressPosition() const { return _pressPosition; }
    // This frame's accepted events in the order they came; valid this frame only.
    const std::vector<PointerEvent>& events() const { return _events; }

private:
    std::vector<PointerEvent> _events;
    Vec2 _position;
    Vec2 _pressPosition;
    bool _held = false;
    bool _pressed = false;
    bool _released = false;
    bool _tapped = false;
    bool _beyondTap = false;
};

}  // namespace engine
