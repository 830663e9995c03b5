/*
 * Turns scripted pointer phases and key changes into SDL events and pushes them onto SDL's event
 * queue. Pointer positions are mapped to window coordinates and rounded first. The held state
 * links the calls: a press sets it, a release clears it, and a move in between reports the left
 * button as down, which makes it a drag.
 */
#include "engine/backend/sdl/SdlScriptInput.h"

#include <cmath>

#include "engine/backend/sdl/SdlEventTranslator.h"

namespace engine {

void SdlScriptInput::Pointer(PointerPhase phase, Vec2 screen) {
    const Vec2 at = _toWindow(screen);
    const auto x = static_cast<Sint32>(std::lround(at.x));
    const auto y = static_cast<Sint32>(std::lround(at.y));
    SDL_Event event{};
    if (phase == PointerPhase::Move) {
        event.type = SDL_MOUSEMOTION;
        event.motion.windowID = SDL_GetWindowID(_window);
        event.motion.state = _held ? SDL_BUTTON_LMASK : 0;
        event.motion.x = x;
        event.motion.y = y;
    } else {
        // Down holds the button; whatever is neither Move nor Down releases it.
        _held = phase == PointerPhase::Down;
        event.type = _held ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        event.button.windowID = SDL_GetWindowID(_window);
        event.button.button = SDL_BUTTON_LEFT;
        event.button.state = _held ? SDL_PRESSED : SDL_RELEASED;
        event.button.clicks = 1;
        event.button.x = x;
        event.button.y = y;
    }
    SDL_PushEvent(&event);
}

void SdlScriptInput::SetKey(Key key, bool down) {
    SDL_Event event{};
    event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    event.key.windowID = SDL_GetWindowID(_window);
    event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    event.key.keysym.scancode = SdlEventTranslator::ScancodeOf(key);
    // The key code follows from the scancode through SDL's current keyboard layout, so the two
    // agree.
    event.key.keysym.sym = SDL_GetKeyFromScancode(event.key.keysym.scancode);
    SDL_PushEvent(&event);
}

}  // namespace engine
