// The GIF decoder against the fixture files and the facts recorded for each of them.

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <numeric>

#include "engine/render/GifDecoder.h"

namespace fs = std::filesystem;

namespace {

// The build must define the macro as a string naming the test data folder.
const fs::path kGifs = fs::path(ORBITGUARD_TESTDATA_DIR) / "gif";

// Binary mode keeps line-end translation from changing the data. A file that cannot be opened
// gives an empty vector and no error here, so a missing fixture shows up as a failed decode.
std::vector<uint8_t> Bytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A missing or malformed manifest makes parse throw, which fails the test that asked for it.
nlohmann::json Manifest() {
    std::ifstream in(kGifs / "manifest.json");
    return nlohmann::json::parse(in);
}

// Pixels lie row by row, four bytes each with alpha last: in a canvas 10 wide, x 3 and y 2 give (2
// * 10 + 3) * 4 + 3 = byte 95. The cast comes first so that the product is worked out in size_t.
// Nothing checks the range, so frame, x and y must lie inside the animation.
uint8_t AlphaAt(const engine::GifAnimation& gif, size_t frame, int x, int y) {
    return gif.frames[frame].rgba[(static_cast<size_t>(y) * gif.width + x) * 4 + 3];
}

}  // namespace

TEST(GifDecoder, EveryValidFileGivesItsSizeFramesDelaysAndLoops) {
    int checked = 0;
    for (const auto& entry : Manifest()) {
        const std::string file = entry["file"];
        // rfind with position 0 can match only at the start, which makes this a prefix test.
        if (file.rfind("valid/", 0) != 0) continue;
        SCOPED_TRACE(file);
        std::string error;
        const auto gif = engine::GifDecoder::Decode(Bytes(kGifs / file), &error);
        ASSERT_TRUE(gif) << error;
        ++checked;
        EXPECT_EQ(gif->width, entry["canvas"][0].get<int>());
        EXPECT_EQ(gif->height, entry["canvas"][1].get<int>());
        // Stops the test on a mismatch, because the delay checks below rely on the number of
        // frames.
        ASSERT_EQ(gif->frames.size(), entry["frames_complete"].get<size_t>());
        for (const auto& frame : gif->frames) EXPECT_EQ(frame.rgba.size(), size_t(gif->width) * gif->height * 4);
        // Absent: once; raw 0: for ever; raw N: N + 1 passes.
        const auto& loop = entry["loop_count"];
        EXPECT_EQ(gif->loopCount, loop.is_null() ? 1 : loop.get<int>() == 0 ? 0 : loop.get<int>() + 1);

        std::vector<int> delays;
        // Delays are held as float seconds but listed in hundredths. Rounding matters: 7
        // hundredths come back as 0.07f * 100, and a plain cast would make 6 of a product just
        // under 7.
        for (const auto& f : gif->frames) delays.push_back(static_cast<int>(std::lround(f.delaySeconds * 100.0f)));
        if (entry.contains("delays_cs")) {
            std::vector<int> expected;  // null where a frame has no control block: no delay
            for (const auto& d : entry["delays_cs"]) expected.push_back(d.is_null() ? 0 : d.get<int>());
            EXPECT_EQ(delays, expected);
        } else {
            // Here the manifest lists only the leading delays and the total. The list must not be
            // longer than the frames, or the iterator would run past the end; the sum catches a
            // wrong delay after the listed ones.
            const auto first = entry["delays_cs_first20"].get<std::vector<int>>();
            EXPECT_EQ(std::vector<int>(delays.begin(), delays.begin() + first.size()), first);
            EXPECT_EQ(std::accumulate(delays.begin(), delays.end(), 0), entry["delays_cs_sum"].get<int>());
        }
    }
    // Keeps the test from passing when the manifest yields no valid entries. Adding or removing a
    // valid fixture means changing this number.
    EXPECT_EQ(checked, 10);
}

TEST(GifDecoder, ALocalPaletteRecoloursTheSamePixels) {
    const auto gif = engine::GifDecoder::Decode(Bytes(kGifs / "valid/anim-gr.gif"));
    ASSERT_TRUE(gif);
    const auto& a = gif->frames[0].rgba;
    const auto& b = gif->frames[1].rgba;
    // Black and red swap places everywhere.
    for (size_t p = 0; p < a.size(); p += 4) {
        // Compares the red byte alone: exactly one of the two frames must have it at zero. 0
        // against 255 passes, while 0 against 0 fails.
        ASSERT_EQ(a[p] == 0, b[p] != 0) << "pixel " << p / 4;
        ASSERT_EQ(a[p + 3], 255);
    }
}

TEST(GifDecoder, TransparentIndicesStayClear) {
    const auto pixel = engine::GifDecoder::Decode(Bytes(kGifs / "valid/set_hsts.gif"));
    ASSERT_TRUE(pixel);
    EXPECT_EQ(AlphaAt(*pixel, 0, 0, 0), 0);

    const auto alpha = engine::GifDecoder::Decode(Bytes(kGifs / "valid/alpha_gif_a.gif"));
    ASSERT_TRUE(alpha);
    // Both counts must end above zero, so a decoder that clears every pixel fails as surely as one
    // that fills them all.
    int clear = 0;
    int solid = 0;
    for (int y = 0; y < alpha->height; ++y)
        for (int x = 0; x < alpha->width; ++x) (AlphaAt(*alpha, 0, x, y) == 0 ? clear : solid)++;
    EXPECT_GT(clear, 0);
    EXPECT_GT(solid, 0);
}

TEST(GifDecoder, SubRectangleFramesComposeOverThePreviousCanvas) {
    const auto gif = engine::GifDecoder::Decode(Bytes(kGifs / "valid/gifplayer-muybridge.gif"));
    ASSERT_TRUE(gif);
    // Disposal 1 keeps what was drawn: a later frame shares most of its canvas with frame 0,
    // which a decoder that drew each sub-rectangle alone would not.
    const auto& first = gif->frames[0].rgba;
    const auto& second = gif->frames[1].rgba;
    size_t same = 0;
    // Adds one for each pixel whose four bytes all match. The bound below is half the pixels, so a
    // canvas of 400 bytes, or 100 pixels, would need at least 51.
    for (size_t p = 0; p < first.size(); p += 4) same += std::equal(&first[p], &first[p] + 4, &second[p]);
    EXPECT_GT(same, first.size() / 4 / 2);
}

TEST(GifDecoder, BrokenFilesFailWithAReasonAndQuickly) {
    for (const auto& entry : fs::directory_iterator(kGifs / "invalid")) {
        SCOPED_TRACE(entry.path().filename().string());
        // The second is allowed per file, and it includes reading the file from disk.
        const auto start = std::chrono::steady_clock::now();
        std::string error;
        EXPECT_FALSE(engine::GifDecoder::Decode(Bytes(entry.path()), &error));
        EXPECT_FALSE(error.empty());
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
    }
}

TEST(GifDecoder, EveryPrefixOfAFileFailsCleanly) {
    const auto whole = Bytes(kGifs / "valid/anim-gr.gif");
    // Starts with no bytes at all and ends one byte short of the file. The full decode after the
    // loop shows that the cut, and not the file, causes the failures.
    for (size_t n = 0; n < whole.size(); ++n) {
        std::string error;
        EXPECT_FALSE(engine::GifDecoder::Decode(std::span(whole.data(), n), &error)) << n << " bytes";
        EXPECT_FALSE(error.empty()) << n << " bytes";
    }
    EXPECT_TRUE(engine::GifDecoder::Decode(whole));
}

TEST(GifDecoder, LimitsApplyBeforeDecoding) {
    const auto bytes = Bytes(kGifs / "valid/moon_impact.gif");
    std::string error;
    // The limits are file bytes, canvas pixels and decoded bytes, in that order. Each call
    // tightens one and leaves the others generous, so the message shows which one tripped.
    EXPECT_FALSE(engine::GifDecoder::Decode(bytes, &error, {bytes.size() - 1, 1u << 24, 1u << 28}));
    EXPECT_NE(error.find("over the limit"), std::string::npos) << error;
    // The canvas holds 116 * 100 = 11600 pixels, so 11599 is one too few.
    EXPECT_FALSE(engine::GifDecoder::Decode(bytes, &error, {1u << 24, 116 * 100 - 1, 1u << 28}));
    EXPECT_NE(error.find("too large"), std::string::npos) << error;
    // A frame takes 11600 * 4 = 46400 bytes. Room for 13 frames, 603200 bytes, is refused; room
    // for 14, 649600 bytes, is enough.
    EXPECT_FALSE(engine::GifDecoder::Decode(bytes, &error, {1u << 24, 1u << 24, 116 * 100 * 4 * 13}));
    EXPECT_NE(error.find("more than"), std::string::npos) << error;
    EXPECT_TRUE(engine::GifDecoder::Decode(bytes, &error, {1u << 24, 1u << 24, 116 * 100 * 4 * 14}));
}
