#pragma once
// The one place SDL events become the engine's input and application events: keys into
// engine::Input (Escape and a gamepad's back button are the back key), the mouse and
// touch into the pointer, a gamepad's left stick, face and back buttons into keys, focus
// changes and the window's close into the application facade.

#include <SDL.h>

#include <array>
#include <optional>
#include <vector>

#include "engine/backend/sdl/Letterbox.h"
#include "engine/input/Input.h"

namespace engine {

class Runtime;

class SdlEventTranslator {
public:
    // Output pixels per window coordinate, and where the virtual screen sits in them.
    struct Mapping {
        Letterbox box;
        float outputPerWindowX = 1.0f;
        float outputPerWindowY = 1.0f;
        float outputWidth = 1.0f;
        float outputHeight = 1.0f;
    };

    SdlEventTranslator() = default;
    ~SdlEventTranslator();
    SdlEventTranslator(const SdlEventTranslator&) = delete;
    SdlEventTranslator& operator=(const SdlEventTranslator&) = delete;

    void Handle(const SDL_Event& event, Runtime& runtime, const Mapping& mapping);
    // Where a mouse or touch event happened, in output pixels; nothing for other events
    // and for SDL's mouse copies of touches.
    static std::optional<SDL_FPoint> OutputPosition(const SDL_Event& event, const Mapping& mapping);
    // Where the keyboard has the key (the first such place for Escape and Return).
    static SDL_Scancode ScancodeOf(Key key);
    size_t gamepadCount() const { return _gamepads.size(); }

private:
    // False for a touch of a finger other than the one holding the pointer.
    bool OwnsPointer(const SDL_Event& event);
    void HandleWindow(const SDL_WindowEvent& event, Runtime& runtime);
    void HandleStick(const SDL_ControllerAxisEvent& event, Input& input);

    std::vector<SDL_GameController*> _gamepads;
    std::optional<SDL_FingerID> _finger;          // the finger holding the pointer
    std::array<std::array<bool, 2>, 2> _stick{};  // left stick x, y: towards negative, positive
};

}  // namespace engine
