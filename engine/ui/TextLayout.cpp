/*
 * Lays out text in three passes: Decode flattens the runs into glyphs with their advances,
 * BreakLines cuts the glyph list into index ranges, and LayOutText groups each range into pieces.
 * Glyphs keep their run and byte range, so the pieces can point back into the source text.
 */
#include "engine/ui/TextLayout.h"

#include <algorithm>

namespace engine {

namespace {
struct Glyph {
    char32_t cp;
    size_t run;
    size_t begin;
    size_t end;
    float advance;
};

struct Line {
    size_t start;
    size_t end;  // exclusive
};

void Decode(const std::vector<TextRun>& runs, const FontMetrics& metrics, float fontSize, std::vector<Glyph>& glyphs) {
    glyphs.clear();
    for (size_t r = 0; r < runs.size(); ++r) {
        const std::string& text = runs[r].text;
        for (size_t i = 0; i < text.size();) {
            const size_t begin = i;
            // NextCodePoint moves i past the character, which makes begin to i its byte range. A
            // newline stays in the list with no width, for BreakLines to find.
            const char32_t cp = NextCodePoint(text, i);
            glyphs.push_back({cp, r, begin, i, cp == U'\n' ? 0.0f : metrics.Advance(cp, fontSize)});
        }
    }
}

// Fills lines greedily. With advances of 10 and a limit of 50, "ab cdef" overflows at "e", breaks
// at the space and carries "cd" over, giving "ab" and "cdef".
void BreakLines(const std::vector<Glyph>& glyphs, float maxWidth, std::vector<Line>& lines) {
    // A little slack, so a line exactly as wide as the limit is not broken by rounding.
    const float limit = maxWidth + maxWidth * 1e-5f;
    lines.clear();
    size_t start = 0;
    // SIZE_MAX means the current line has no space to break at.
    size_t lastSpace = SIZE_MAX;
    float width = 0.0f;
    const auto widthOf = [&glyphs](size_t from, size_t to) {
        float w = 0.0f;
        for (size_t k = from; k < to; ++k) w += glyphs[k].advance;
        return w;
    };
    for (size_t i = 0; i < glyphs.size(); ++i) {
        const Glyph& g = glyphs[i];
        if (g.cp == U'\n') {
            lines.push_back({start, i});
            start = i + 1;
            width = 0.0f;
            lastSpace = SIZE_MAX;
            continue;
        }
        // Loops because the part carried over may still not fit beside a wide glyph; the second
        // break then falls inside the word. The test i > start leaves at least one glyph on a
        // line, so a glyph wider than the limit cannot loop forever.
        while (maxWidth > 0.0f && i > start && width + g.advance > limit) {
            if (g.cp == U' ') break;  // spaces hang past the edge; the next word breaks there
            if (lastSpace != SIZE_MAX) {
                lines.push_back({start, lastSpace});
                // The space broken at belongs to neither line.
                start = lastSpace + 1;
                lastSpace = SIZE_MAX;
            } else {
                lines.push_back({start, i});
                start = i;
            }
            width = widthOf(start, i);
        }
        if (g.cp == U' ') lastSpace = i;
        width += g.advance;
    }
    // Text ending in a newline gets a last, empty line here, while empty text gets none.
    if (!glyphs.empty()) lines.push_back({start, glyphs.size()});
}
}  // namespace

TextLayout LayOutText(const std::vector<TextRun>& runs, const FontMetrics& metrics, float fontSize, float maxWidth) {
    TextLayout layout;
    LayOutText(runs, metrics, fontSize, maxWidth, layout);
    return layout;
}

void LayOutText(const std::vector<TextRun>& runs, const FontMetrics& metrics, float fontSize, float maxWidth,
                TextLayout& layout) {
    static std::vector<Glyph> glyphs;
    static std::vector<Line> lines;
    Decode(runs, metrics, fontSize, glyphs);
    BreakLines(glyphs, maxWidth, lines);
    layout.pieces.clear();
    layout.lineWidths.clear();
    layout.lineHeight = metrics.LineHeight(fontSize);
    layout.width = 0.0f;
    for (size_t l = 0; l < lines.size(); ++l) {
        size_t end = lines[l].end;
        while (end > lines[l].start && glyphs[end - 1].cp == U' ') --end;
        float x = 0.0f;
        for (size_t i = lines[l].start; i < end; ++i) {
            const Glyph& g = glyphs[i];
            LaidPiece* last = layout.pieces.empty() ? nullptr : &layout.pieces.back();
            // A change of line or run starts a new piece at the current x. The pointer is fetched
            // anew for each glyph, since adding a piece can move the vector's storage.
            if (!last || last->line != static_cast<int>(l) || last->run != g.run)
                last = &layout.pieces.emplace_back(LaidPiece{g.run, g.begin, g.begin, static_cast<int>(l), x, 0.0f, 0});
            last->end = g.end;
            last->width += g.advance;
            ++last->codePoints;
            x += g.advance;
        }
        layout.lineWidths.push_back(x);
        layout.width = std::max(layout.width, x);
    }
}

}  // namespace engine
