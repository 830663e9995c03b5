#include "engine/render/Screen.h"

#include <stdexcept>

namespace engine {

namespace {
struct Size {
    int width = Screen::kDefaultWidth;
    int height = Screen::kDefaultHeight;
};
Size& Current() {
    static Size size;
    return size;
}
}  // namespace

int Screen::width() { return Current().width; }
int Screen::height() { return Current().height; }

void Screen::SetResolution(int width, int height) {
    if (width <= 0 || height <= 0) throw std::invalid_argument("screen size must be positive");
    Current() = {width, height};
}

void Screen::Reset() { Current() = {}; }

}  // namespace engine
