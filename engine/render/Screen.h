#pragma once
// The size of the screen (or window) in pixels. The backend sets it; headless runs keep
// a 1080 × 1920 portrait phone screen unless told otherwise. The live runtime owns the
// size; without one it reads as the default and a change throws std::logic_error.

namespace engine {

class Screen {
public:
    static constexpr int kDefaultWidth = 1080;
    static constexpr int kDefaultHeight = 1920;

    static int width();
    static int height();
    // Throws std::invalid_argument unless both are positive.
    static void SetResolution(int width, int height);
    // The live runtime's size back to the default.
    static void Reset();
};

struct ScreenSize {
    int width = Screen::kDefaultWidth;
    int height = Screen::kDefaultHeight;
};

}  // namespace engine
