#pragma once
// How wide text is: the backend that draws text installs the metrics of its font in the
// live runtime. Until one is installed (and headless, or with no runtime live) every code
// point advances by the same fraction of the font size, so layouts are exact and the same
// on every machine.

#include <string_view>

namespace engine {

class FontMetrics {
public:
    virtual ~FontMetrics() = default;
    // Horizontal advance of one code point at a font size, in UI points.
    virtual float Advance(char32_t codePoint, float fontSize) const = 0;
    // Distance between baselines at a font size, in UI points.
    virtual float LineHeight(float fontSize) const = 0;

    // The metrics labels use; never null. Passing null restores the fixed-advance metrics;
    // installing one with no runtime live throws std::logic_error.
    static const FontMetrics& Current();
    static void SetCurrent(const FontMetrics* metrics);
};

// The metrics one runtime's backend installed; null: the fixed-advance ones.
struct FontMetricsSlot {
    const FontMetrics* metrics = nullptr;
};

class FixedAdvanceFont final : public FontMetrics {
public:
    // Advance and line height as fractions of the font size.
    explicit FixedAdvanceFont(float advance = 0.5f, float lineHeight = 1.25f)
        : _advance(advance), _lineHeight(lineHeight) {}
    float Advance(char32_t, float fontSize) const override { return _advance * fontSize; }
    float LineHeight(float fontSize) const override { return _lineHeight * fontSize; }

private:
    float _advance;
    float _lineHeight;
};

// The next code point of UTF-8 text at `offset`, which moves past it. A malformed or
// truncated sequence gives U+FFFD and moves one byte, so any byte string decodes.
char32_t NextCodePoint(std::string_view text, size_t& offset);
// The number of code points, counted as NextCodePoint walks.
size_t CodePointCount(std::string_view text);

}  // namespace engine
