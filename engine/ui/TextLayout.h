#pragma once
// Breaks runs of text into lines no wider than a width: at spaces where it can, inside a
// word only when the word alone is wider than the line. "\n" always breaks. Hangul is set
// like Latin text: words between spaces stay whole.

#include <cstddef>
#include <vector>

#include "engine/ui/FontMetrics.h"
#include "engine/ui/TextMarkup.h"

namespace engine {

// A piece of one run on one line.
struct LaidPiece {
    size_t run;    // index into the runs
    size_t begin;  // byte range in that run's text
    size_t end;
    int line;
    float x;  // from the line's start, in points
    float width;
    size_t codePoints;
};

struct TextLayout {
    std::vector<LaidPiece> pieces;  // in reading order
    std::vector<float> lineWidths;  // trailing spaces not counted
    float lineHeight = 0.0f;
    float width = 0.0f;  // the widest line
    float height() const { return lineHeight * static_cast<float>(lineWidths.size()); }
};

// maxWidth <= 0 breaks only at "\n".
TextLayout LayOutText(const std::vector<TextRun>& runs, const FontMetrics& metrics, float fontSize, float maxWidth);
// The same into `layout`, reusing its buffers and the working ones of earlier calls, so a
// label laid out again each frame allocates nothing once they have grown. Main thread only.
void LayOutText(const std::vector<TextRun>& runs, const FontMetrics& metrics, float fontSize, float maxWidth,
                TextLayout& layout);

}  // namespace engine
