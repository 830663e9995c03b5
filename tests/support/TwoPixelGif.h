#pragma once
// A tiny hand-made GIF whose second frame covers only part of the canvas, so a player that
// shows a frame's own rectangle instead of the composited canvas is caught.
// Canvas 2x1, palette red, green, blue, white, no loop block (plays once), 10 cs a frame:
// frame 0 paints red and green; frame 1 paints only the right pixel blue.

#include <cstdint>
#include <string>
#include <vector>

namespace og::test {

inline std::string MakeTwoPixelGif() {
    std::string gif = "GIF89a";
    gif += std::string("\x02\x00\x01\x00\x81\x00\x00", 7);
    gif += std::string("\xff\x00\x00\x00\xff\x00\x00\x00\xff\xff\xff\xff", 12);
    const std::string control("\x21\xf9\x04\x04\x0a\x00\x00\x00", 8);  // keep the canvas, 10 cs
    gif += control;
    gif += std::string("\x2c\x00\x00\x00\x00\x02\x00\x01\x00\x00", 10);
    gif += std::string("\x02\x02\x44\x0a\x00", 5);  // three-bit codes: clear, 0, 1, end
    gif += control;
    gif += std::string("\x2c\x01\x00\x00\x00\x01\x00\x01\x00\x00", 10);
    gif += std::string("\x02\x02\x54\x01\x00", 5);  // clear, 2, end
    gif += ';';
    return gif;
}

// The composited canvas after frame `index` (0 or 1), RGBA rows top to bottom.
inline std::vector<uint8_t> TwoPixelGifFrame(int index) {
    if (index == 0) return {255, 0, 0, 255, 0, 255, 0, 255};
    return {255, 0, 0, 255, 0, 0, 255, 255};
}

}  // namespace og::test
