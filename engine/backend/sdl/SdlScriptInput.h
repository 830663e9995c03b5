#pragma once
// A windowed script's pointer and keys, posted as the window's own SDL events in window
// coordinates: they pass the full-screen ad, the sign-in prompt, the banner and the event
// translator exactly as a player's mouse and keyboard do.

#include <SDL.h>

#include <functional>

#include "engine/script/ScriptInput.h"

namespace engine {

class SdlScriptInput final : public ScriptInput {
public:
    // `toWindow` maps a screen point (pixels from the bottom-left) to window coordinates.
    SdlScriptInput(SDL_Window* window, std::function<Vec2(Vec2)> toWindow)
        : _window(window), _toWindow(std::move(toWindow)) {}

    void Pointer(PointerPhase phase, Vec2 screen) override;
    void SetKey(Key key, bool down) override;

private:
    SDL_Window* _window;
    std::function<Vec2(Vec2)> _toWindow;
    bool _held = false;
};

}  // namespace engine
