/*
 * Picks the caption font by asking fontconfig first, if allowed, and then trying the fallback
 * path. Each failure inside the fontconfig query yields an empty path, which IsFile rejects, so
 * the search moves on to the fallback and throws only when that is no file either.
 */
#include "engine/backend/sdl/FontLocator.h"

#include <fontconfig/fontconfig.h>

#include <memory>
#include <system_error>

namespace engine {

namespace {
constexpr FcChar32 kHangulSyllableGa = 0xAC00;

// Fontconfig's best match for the pattern, when that font has Hangul syllables.
std::filesystem::path AskFontconfig() {
    if (!FcInit()) return {};
    std::unique_ptr<FcPattern, decltype(&FcPatternDestroy)> pattern(
        FcNameParse(reinterpret_cast<const FcChar8*>(FontSearch::kFontconfigPattern)), FcPatternDestroy);
    if (!pattern) return {};
    // Both substitutions must come before FcFontMatch, which expects a pattern already completed
    // by the configuration and the defaults.
    FcConfigSubstitute(nullptr, pattern.get(), FcMatchPattern);
    FcDefaultSubstitute(pattern.get());
    FcResult result = FcResultNoMatch;
    std::unique_ptr<FcPattern, decltype(&FcPatternDestroy)> match(FcFontMatch(nullptr, pattern.get(), &result),
                                                                  FcPatternDestroy);
    if (!match) return {};
    FcCharSet* chars = nullptr;
    FcChar8* file = nullptr;
    // A match is only the closest font available and may lack Korean, so its character set is
    // tested with the first Hangul syllable.
    if (FcPatternGetCharSet(match.get(), FC_CHARSET, 0, &chars) != FcResultMatch ||
        !FcCharSetHasChar(chars, kHangulSyllableGa))
        return {};
    if (FcPatternGetString(match.get(), FC_FILE, 0, &file) != FcResultMatch) return {};
    // The string belongs to the match pattern; the path copies it before the pattern is destroyed.
    return std::filesystem::path(reinterpret_cast<const char*>(file));
}

bool IsFile(const std::filesystem::path& path) {
    std::error_code ec;
    return !path.empty() && std::filesystem::is_regular_file(path, ec);
}
}  // namespace

std::filesystem::path LocateHangulFont(const FontSearch& search) {
    if (search.askFontconfig) {
        std::filesystem::path path = AskFontconfig();
        // Asked once at start-up; fontconfig's caches are not needed after that.
        FcFini();
        if (IsFile(path)) return path;
    }
    if (IsFile(search.fallback)) return search.fallback;
    throw FontNotFound(std::string("no font with Hangul found (asked fontconfig for \"") +
                       FontSearch::kFontconfigPattern + "\", tried " + search.fallback.string() +
                       "); install the package fonts-nanum");
}

}  // namespace engine
