#pragma once
// Finds a font file that can show the game's Korean captions.

#include <filesystem>
#include <stdexcept>

namespace engine {

struct FontNotFound : std::runtime_error {
    using std::runtime_error::runtime_error;
};

struct FontSearch {
    static constexpr const char* kNanumGothic = "/usr/share/fonts/truetype/nanum/NanumGothic.ttf";
    static constexpr const char* kFontconfigPattern = "sans-serif:lang=ko";

    bool askFontconfig = true;  // first choice: fontconfig's match, when it covers Hangul
    std::filesystem::path fallback = kNanumGothic;
};

// The font to use. Throws FontNotFound, naming the package fonts-nanum, when neither
// fontconfig nor the fallback gives a readable font with Hangul.
std::filesystem::path LocateHangulFont(const FontSearch& search = {});

}  // namespace engine
