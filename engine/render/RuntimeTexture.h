#pragma once
// An RGBA image made while the game runs (a decoded animation frame, say) rather than read
// from a file. It is registered under its id for as long as it lives, and a UiTexture shows
// it by that id. Renderers read its pixels: the desktop backend uploads them once and again
// whenever version() moves; the headless backend keeps nothing but these pixels.
// Main thread only, like the rest of the engine.

#include <cstdint>
#include <span>
#include <vector>

namespace engine {

// Names a runtime texture; 0 names none. Ids are never reused within a run.
struct RuntimeTextureId {
    uint32_t value = 0;

    explicit operator bool() const { return value != 0; }
    friend bool operator==(RuntimeTextureId, RuntimeTextureId) = default;
};

class RuntimeTexture {
public:
    // Registers an empty (0 x 0) image under a fresh id.
    RuntimeTexture();
    // Unregisters it: whatever still names the id draws nothing from then on.
    ~RuntimeTexture();
    // Registered by address, so it stays where it was made.
    RuntimeTexture(const RuntimeTexture&) = delete;
    RuntimeTexture& operator=(const RuntimeTexture&) = delete;

    RuntimeTextureId id() const { return _id; }
    int width() const { return _width; }
    int height() const { return _height; }
    bool empty() const { return _pixels.empty(); }
    // width * height * 4 bytes, R G B A (straight alpha), rows top to bottom.
    std::span<const uint8_t> pixels() const { return _pixels; }
    // Changes with every new content; never the same for two contents of one run.
    uint64_t version() const { return _version; }

    // Copies the image in, reusing the buffer when the size stays. Throws
    // std::invalid_argument when a side is negative or rgba is not width * height * 4 bytes.
    void SetPixels(int width, int height, std::span<const uint8_t> rgba);
    // Back to empty; the buffer is released.
    void Clear();

    // The live texture of that id, or null (never registered, destroyed, or id 0).
    static const RuntimeTexture* Find(RuntimeTextureId id);

private:
    void Touch();

    RuntimeTextureId _id;
    int _width = 0;
    int _height = 0;
    std::vector<uint8_t> _pixels;
    uint64_t _version = 0;
};

}  // namespace engine
