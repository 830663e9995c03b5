#pragma once
// Keyboard and pointer state as the game reads it: held keys and this frame's presses and
// releases, and the pointer (Pointer.h).
// Backends and the scenario runner feed it before each frame's update.

#include <array>
#include <optional>
#include <string_view>

#include "engine/input/Pointer.h"

namespace engine {

enum class Key {
    Escape,  // also the platform back button
    Space,
    Return,
    Up,
    Down,
    Left,
    Right,
    W,
    A,
    S,
    D,
    Count
};

// "escape", "space", "enter", "up", "down", "left", "right", "w", "a", "s", "d".
std::optional<Key> KeyFromName(std::string_view name);
// The name KeyFromName takes for it.
std::string_view KeyName(Key key);

class Input {
public:
    // Clears this frame's key edges and pointer events; called as a frame begins.
    void BeginFrame();
    void SetKey(Key key, bool down);

    bool GetKey(Key key) const { return _held[Index(key)]; }
    bool GetKeyDown(Key key) const { return _pressed[Index(key)]; }
    bool GetKeyUp(Key key) const { return _released[Index(key)]; }

    Pointer& pointer() { return _pointer; }
    const Pointer& pointer() const { return _pointer; }

private:
    static size_t Index(Key key) { return static_cast<size_t>(key); }
    static constexpr size_t kCount = static_cast<size_t>(Key::Count);
    std::array<bool, kCount> _held{};
    std::array<bool, kCount> _pressed{};
    std::array<bool, kCount> _released{};
    Pointer _pointer;
};

}  // namespace engine
