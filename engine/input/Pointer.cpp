/*
 * Folds pointer reports into one gesture at a time. BeginFrame clears the events and edge flags,
 * while the held state, press point and drag mark carry over, so a gesture may span frames.
 */
#include "engine/input/Pointer.h"

namespace engine {

Pointer::Pointer() { _events.reserve(16); }

void Pointer::BeginFrame() {
    _events.clear();
    _pressed = false;
    _released = false;
    _tapped = false;
}

void Pointer::Down(Vec2 screen) {
    if (_held) return;
    _held = true;
    _pressed = true;
    _beyondTap = false;
    _position = screen;
    _pressPosition = screen;
    _events.push_back({PointerPhase::Down, screen});
}

void Pointer::Move(Vec2 screen) {
    if (!_held) {
        _position = screen;
        return;
    }
    // Stays set until the next press: a drag that returns to its start is still no tap.
    if ((screen - _pressPosition).Length() > kDragThreshold) _beyondTap = true;
    _position = screen;
    _events.push_back({PointerPhase::Move, screen});
}

void Pointer::Up(Vec2 screen) {
    if (!_held) return;
    if ((screen - _pressPosition).Length() > kDragThreshold) _beyondTap = true;
    _held = false;
    _released = true;
    _tapped = !_beyondTap;
    _position = screen;
    _events.push_back({PointerPhase::Up, screen});
}

}  // namespace engine
