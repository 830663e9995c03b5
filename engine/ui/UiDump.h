#pragma once
// Writes where every active widget of the enabled UI roots sits on the window, one JSON line
// each time that changes, for tests and UI designers that need pixels from the game itself:
//
//   {"f":120,"window":[540,960],"widgets":[{"name":"GoBt","path":"UI Root/Lobby/GoBt",
//    "rect":[200,700,140,60],"alpha":1,"input":true}, ...]}
//
// Rectangles are whole window pixels from the top-left, y down (what a mouse event counts).
// An object that takes the pointer ("input") gives the rectangle it takes it in, which may be
// larger than its widget (the joystick's area); "input" is false while it is not interactable.

#include <cstdint>
#include <fstream>
#include <functional>
#include <string>

#include "engine/core/Math.h"

namespace engine {

class UiDump {
public:
    // Maps a screen point (pixels from the bottom-left, y up) to window coordinates.
    using ScreenToWindow = std::function<Vec2(Vec2 screen)>;

    // Throws std::runtime_error when the file cannot be written.
    explicit UiDump(const std::string& path);

    // Call after the roots were laid out this frame (the UI was drawn).
    void Write(uint64_t frame, int windowWidth, int windowHeight, const ScreenToWindow& toWindow);

private:
    std::ofstream _out;
    std::string _last;  // the widgets as last written
};

}  // namespace engine
