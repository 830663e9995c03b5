#pragma once
// Turns the bytes of a GIF file into whole-canvas RGBA frames, applying each frame's disposal
// and transparency, with per-frame delays and the loop count. Sizes are checked before any
// pixel buffer is allocated, so a hostile header cannot ask for gigabytes.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace engine {

struct GifFrame {
    std::vector<uint8_t> rgba;  // width * height * 4, rows top to bottom
    float delaySeconds = 0.0f;
};

struct GifAnimation {
    int width = 0;
    int height = 0;
    // Passes through the frames; 0 plays for ever. The NETSCAPE2.0 block stores how many
    // times to repeat after the first pass, so a raw N other than 0 means N + 1 passes (as
    // browsers play it, and as ImageMagick's "-loop 2" writing a raw 1 intends). A file
    // without the block plays once.
    int loopCount = 1;
    std::vector<GifFrame> frames;
};

struct GifLimits {
    size_t maxFileBytes = 16u << 20;
    size_t maxCanvasPixels = 4096u * 4096u;
    size_t maxDecodedBytes = 256u << 20;  // every frame's canvas together
};

class GifDecoder {
public:
    // Null on failure, with the reason in `error` when given.
    static std::optional<GifAnimation> Decode(std::span<const uint8_t> bytes, std::string* error = nullptr,
                                              const GifLimits& limits = {});
};

}  // namespace engine
