#pragma once
// The size of the screen (or window) in pixels. The backend sets it; headless runs keep
// a 1080 × 1920 portrait phone screen unless told otherwise.

namespace engine {

class Screen {
public:
    static constexpr int kDefaultWidth = 1080;
    static constexpr int kDefaultHeight = 1920;

    static int width();
    static int height();
    // Throws std::invalid_argument unless both are positive.
    static void SetResolution(int width, int height);
    // Back to the default size; for tests and a fresh run.
    static void Reset();
};

}  // namespace engine
