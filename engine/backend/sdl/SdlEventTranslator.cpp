/*
 * Translates SDL events into the engine's input: key states, one pointer, focus changes and the
 * quit request. Keyboard, gamepad buttons and the left stick all end up as the same keys, and
 * mouse and touch as the same pointer. Between events it remembers the open gamepads, the finger
 * that drives the pointer and which stick directions are held, so events must be handed over in
 * the order they arrive.
 */
#include "engine/backend/sdl/SdlEventTranslator.h"

#include <algorithm>
#include <array>
#include <optional>

#include "engine/app/Application.h"
#include "engine/runtime/Runtime.h"

namespace engine {

namespace {
// Half-way out on the stick counts as the direction key held.
constexpr Sint16 kStickThreshold = 16384;

// By the key's position, not the letter a layout prints on it: WASD aim alike on AZERTY.
// The first position of a key is the one a script's key is posted at.
struct KeyPosition {
    SDL_Scancode position;
    Key key;
};
// The size must match the number of rows: a larger one would leave zeroed rows that match
// SDL_SCANCODE_UNKNOWN.
constexpr std::array<KeyPosition, 13> kKeyPositions{{
    {SDL_SCANCODE_ESCAPE, Key::Escape},
    {SDL_SCANCODE_AC_BACK, Key::Escape},
    {SDL_SCANCODE_SPACE, Key::Space},
    {SDL_SCANCODE_RETURN, Key::Return},
    {SDL_SCANCODE_KP_ENTER, Key::Return},
    {SDL_SCANCODE_UP, Key::Up},
    {SDL_SCANCODE_DOWN, Key::Down},
    {SDL_SCANCODE_LEFT, Key::Left},
    {SDL_SCANCODE_RIGHT, Key::Right},
    {SDL_SCANCODE_W, Key::W},
    {SDL_SCANCODE_A, Key::A},
    {SDL_SCANCODE_S, Key::S},
    {SDL_SCANCODE_D, Key::D},
}};

// An empty result means the game has no use for the key, and the event is dropped.
std::optional<Key> KeyOf(SDL_Scancode position) {
    for (const KeyPosition& k : kKeyPositions)
        if (k.position == position) return k.key;
    return std::nullopt;
}

std::optional<Key> KeyOf(SDL_GameControllerButton button) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_A:
            return Key::Space;
        case SDL_CONTROLLER_BUTTON_START:
            return Key::Return;
        case SDL_CONTROLLER_BUTTON_B:
        case SDL_CONTROLLER_BUTTON_BACK:
            return Key::Escape;
        case SDL_CONTROLLER_BUTTON_DPAD_UP:
            return Key::Up;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
            return Key::Down;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
            return Key::Left;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
            return Key::Right;
        default:
            return std::nullopt;
    }
}

// Whatever is neither a press nor a release counts as a move, so only pointer events may be passed
// in.
PointerPhase PhaseOf(Uint32 type) {
    if (type == SDL_MOUSEBUTTONDOWN || type == SDL_FINGERDOWN) return PointerPhase::Down;
    if (type == SDL_MOUSEBUTTONUP || type == SDL_FINGERUP) return PointerPhase::Up;
    return PointerPhase::Move;
}

void FeedPointer(Input& input, PointerPhase phase, Vec2 position) {
    Pointer& pointer = input.pointer();
    switch (phase) {
        case PointerPhase::Down:
            pointer.Down(position);
            break;
        case PointerPhase::Move:
            pointer.Move(position);
            break;
        case PointerPhase::Up:
            pointer.Up(position);
            break;
    }
}
}  // namespace

// Mouse positions come in window units and are scaled; finger positions come as shares from 0 to 1
// and are multiplied by the output size. With a window 800 wide and an output of 1600, mouse x 100
// and finger x 0.125 both give 200.
std::optional<SDL_FPoint> SdlEventTranslator::OutputPosition(const SDL_Event& event, const Mapping& m) {
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // SDL may also report a touch as a mouse event under this id; taking both would feed
            // the same touch twice.
            if (event.button.which == SDL_TOUCH_MOUSEID) return std::nullopt;
            return SDL_FPoint{static_cast<float>(event.button.x) * m.outputPerWindowX,
                              static_cast<float>(event.button.y) * m.outputPerWindowY};
        case SDL_MOUSEMOTION:
            if (event.motion.which == SDL_TOUCH_MOUSEID) return std::nullopt;
            return SDL_FPoint{static_cast<float>(event.motion.x) * m.outputPerWindowX,
                              static_cast<float>(event.motion.y) * m.outputPerWindowY};
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
            return SDL_FPoint{event.tfinger.x * m.outputWidth, event.tfinger.y * m.outputHeight};
        default:
            return std::nullopt;
    }
}

// Returns the first matching row, so Escape gives the Escape key rather than AC_BACK, and Return
// the main key rather than the keypad's. Reordering the table changes the answer.
SDL_Scancode SdlEventTranslator::ScancodeOf(Key key) {
    for (const KeyPosition& k : kKeyPositions)
        if (k.key == key) return k.position;
    return SDL_SCANCODE_UNKNOWN;
}

// Closing a pad needs SDL still running. The backend declares this member after its libraries, so
// it is destroyed before them.
SdlEventTranslator::~SdlEventTranslator() {
    for (SDL_GameController* pad : _gamepads) SDL_GameControllerClose(pad);
}

void SdlEventTranslator::Handle(const SDL_Event& event, Runtime& runtime, const Mapping& mapping) {
    Input& input = runtime.input();
    switch (event.type) {
        case SDL_QUIT:
            Application::Quit();
            break;
        case SDL_WINDOWEVENT:
            HandleWindow(event.window, runtime);
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            // Auto-repeat sends more key-down events while a key is held; only the real press and
            // release may change its state.
            if (event.key.repeat) break;
            if (const auto key = KeyOf(event.key.keysym.scancode)) input.SetKey(*key, event.type == SDL_KEYDOWN);
            break;
        // Touches come as finger events too; SDL's mouse copies of them have no position here.
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // Other mouse buttons stop here; the left one shares the path of motion and touch
            // below.
            if (event.button.button != SDL_BUTTON_LEFT) break;
            [[fallthrough]];
        case SDL_MOUSEMOTION:
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
            // This comes first because it also records which finger holds the pointer, and a
            // second finger must not move it.
            if (!OwnsPointer(event)) break;
            if (const auto at = OutputPosition(event, mapping))
                FeedPointer(input, PhaseOf(event.type), mapping.box.OutputToPointer({at->x, at->y}));
            break;
        case SDL_CONTROLLERDEVICEADDED:
            // In this event the number is a device index, while the removal event carries an
            // instance id. A pad that fails to open is not kept.
            if (SDL_GameController* pad = SDL_GameControllerOpen(event.cdevice.which)) _gamepads.push_back(pad);
            break;
        case SDL_CONTROLLERDEVICEREMOVED:
            // The pad is found by its instance id and closed before its pointer leaves the list,
            // since the list is the only record of what must be closed.
            std::erase_if(_gamepads, [&](SDL_GameController* pad) {
                if (SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad)) != event.cdevice.which) return false;
                SDL_GameControllerClose(pad);
                return true;
            });
            break;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            if (const auto key = KeyOf(static_cast<SDL_GameControllerButton>(event.cbutton.button)))
                input.SetKey(*key, event.type == SDL_CONTROLLERBUTTONDOWN);
            break;
        case SDL_CONTROLLERAXISMOTION:
            HandleStick(event.caxis, input);
            break;
        default:
            break;
    }
}

bool SdlEventTranslator::OwnsPointer(const SDL_Event& event) {
    const bool finger = event.type == SDL_FINGERDOWN || event.type == SDL_FINGERMOTION || event.type == SDL_FINGERUP;
    if (!finger) return true;
    // One pointer: the first finger down drives it until it lifts; others are ignored.
    if (event.type == SDL_FINGERDOWN && !_finger) _finger = event.tfinger.fingerId;
    // With no finger recorded the comparison fails too, so stray motion is ignored. If finger 1
    // lifts while finger 2 is still down, finger 2 stays ignored until a new finger-down event
    // claims the pointer.
    if (_finger != event.tfinger.fingerId) return false;
    // Released only after the ownership check, and the result is still true, so the pointer gets
    // its release.
    if (event.type == SDL_FINGERUP) _finger.reset();
    return true;
}

void SdlEventTranslator::HandleWindow(const SDL_WindowEvent& event, Runtime& runtime) {
    if (event.event != SDL_WINDOWEVENT_FOCUS_GAINED && event.event != SDL_WINDOWEVENT_FOCUS_LOST) return;
    const bool focused = event.event == SDL_WINDOWEVENT_FOCUS_GAINED;
    bool& appFocused = runtime.application().focused;
    // A repeated focus event changes nothing and is not announced twice.
    if (focused == appFocused) return;
    // The flag is set before the notification, so code called by it already reads the new state.
    appFocused = focused;
    runtime.NotifyFocus(focused);
}

void SdlEventTranslator::HandleStick(const SDL_ControllerAxisEvent& event, Input& input) {
    const bool horizontal = event.axis == SDL_CONTROLLER_AXIS_LEFTX;
    if (!horizontal && event.axis != SDL_CONTROLLER_AXIS_LEFTY) return;
    // The negative direction comes first in each pair; SDL's vertical axis grows downwards, so
    // negative means Up.
    const std::array<Key, 2> keys = horizontal ? std::array{Key::Left, Key::Right} : std::array{Key::Up, Key::Down};
    // At most one of the two is true, and near the centre neither. A jump from 20000 to -20000
    // presses Left and releases Right within one event.
    const std::array<bool, 2> held{event.value <= -kStickThreshold, event.value >= kStickThreshold};
    auto& state = _stick[horizontal ? 0 : 1];
    // Only the stick's own changes reach the keys, so a centred stick never lets go of a
    // key the keyboard holds.
    for (size_t i = 0; i < 2; ++i) {
        if (state[i] == held[i]) continue;
        state[i] = held[i];
        input.SetKey(keys[i], held[i]);
    }
}

}  // namespace engine
