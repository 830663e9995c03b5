/*
 * Chooses the font metrics in use and decodes UTF-8. Current falls back to a static fixed-advance
 * font when there is no slot or its pointer is null. NextCodePoint moves the offset forward on
 * every path, so a loop such as CodePointCount ends on any input.
 */
#include "engine/ui/FontMetrics.h"

#include "engine/core/Installed.h"

namespace engine {

const FontMetrics& FontMetrics::Current() {
    static const FixedAdvanceFont fixed;
    const FontMetricsSlot* live = Installed<FontMetricsSlot>::Get();
    return live && live->metrics ? *live->metrics : fixed;
}

void FontMetrics::SetCurrent(const FontMetrics* metrics) {
    // Null with no slot has nothing to reset, so Require is not called for it.
    if (metrics || Installed<FontMetricsSlot>::Get())
        Installed<FontMetricsSlot>::Require("the font metrics").metrics = metrics;
}

char32_t NextCodePoint(std::string_view text, size_t& offset) {
    constexpr char32_t kReplacement = 0xFFFD;
    const auto byte = [&text](size_t i) { return static_cast<unsigned char>(text[i]); };
    // Read without a check: the caller must pass an offset below text.size().
    const unsigned char lead = byte(offset);
    int length = 0;
    char32_t cp = 0;
    if (lead < 0x80) {
        ++offset;
        return lead;
    } else if ((lead & 0xE0) == 0xC0) {
        length = 2;
        cp = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3;
        cp = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4;
        cp = lead & 0x07;
    } else {
        ++offset;
        return kReplacement;
    }
    if (offset + length > text.size()) {
        ++offset;
        return kReplacement;
    }
    for (int i = 1; i < length; ++i) {
        const unsigned char next = byte(offset + i);
        if ((next & 0xC0) != 0x80) {
            // Skipping one byte keeps a good character after a broken lead: C3 41 gives U+FFFD,
            // then 'A'.
            ++offset;
            return kReplacement;
        }
        // Each continuation byte adds six bits: C3 A9 starts as 3 and becomes 0xE9.
        cp = (cp << 6) | (next & 0x3F);
    }
    // Overlong forms, surrogates and values past Unicode are not text.
    static constexpr char32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (cp < kSmallest[length] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        ++offset;
        return kReplacement;
    }
    offset += length;
    return cp;
}

size_t CodePointCount(std::string_view text) {
    size_t count = 0;
    for (size_t i = 0; i < text.size(); ++count) NextCodePoint(text, i);
    return count;
}

}  // namespace engine
