/*
 * Reads and changes the pixel size held by the live runtime. With none live, reads give a
 * default-built size, while a change goes through Require.
 */
#include "engine/render/Screen.h"

#include <stdexcept>

#include "engine/core/Installed.h"

namespace engine {

namespace {
const ScreenSize& Read() {
    static const ScreenSize fallback;
    const ScreenSize* live = Installed<ScreenSize>::Get();
    return live ? *live : fallback;
}
}  // namespace

int Screen::width() { return Read().width; }
int Screen::height() { return Read().height; }

void Screen::SetResolution(int width, int height) {
    if (width <= 0 || height <= 0) throw std::invalid_argument("screen size must be positive");
    Installed<ScreenSize>::Require("the screen size") = {width, height};
}

void Screen::Reset() {
    // With no runtime live there is nothing to restore, since reads already give the default.
    if (ScreenSize* live = Installed<ScreenSize>::Get()) *live = {};
}

}  // namespace engine
