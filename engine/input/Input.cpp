/*
 * Keeps held keys and this frame's edges in separate arrays, and maps keys to names and back by
 * scanning one table. BeginFrame has to run before the frame's SetKey calls, since it wipes the
 * edges and leaves held keys alone.
 */
#include "engine/input/Input.h"

#include <utility>

namespace engine {

namespace {
constexpr std::pair<std::string_view, Key> kNames[] = {
    {"escape", Key::Escape}, {"space", Key::Space}, {"enter", Key::Return}, {"up", Key::Up},
    {"down", Key::Down},     {"left", Key::Left},   {"right", Key::Right},  {"w", Key::W},
    {"a", Key::A},           {"s", Key::S},         {"d", Key::D},
};
}  // namespace

std::string_view KeyName(Key key) {
    for (const auto& [keyName, k] : kNames)
        if (k == key) return keyName;
    return {};
}

std::optional<Key> KeyFromName(std::string_view name) {
    for (const auto& [keyName, key] : kNames)
        if (keyName == name) return key;
    return std::nullopt;
}

void Input::BeginFrame() {
    _pressed.fill(false);
    _released.fill(false);
    _pointer.BeginFrame();
}

void Input::SetKey(Key key, bool down) {
    const size_t i = Index(key);
    // A repeated report of the same state makes no edge, so a key held down is pressed once.
    if (_held[i] == down) return;
    _held[i] = down;
    (down ? _pressed : _released)[i] = true;
}

}  // namespace engine
