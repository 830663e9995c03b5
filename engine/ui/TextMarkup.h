#pragma once
// Colour markup in label text: "[RRGGBB]" or "[RRGGBBAA]" (hex digits, either case) starts a
// colour, "[-]" returns to the one before. Anything else in brackets is plain text. A "[-]"
// with no colour open is dropped, like a closing tag with nothing to close.

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

struct TextRun {
    std::string text;
    bool tinted = false;  // false: the label's own colour
    Color color;          // when tinted: replaces the label's colour; alpha multiplies
    bool operator==(const TextRun&) const = default;
};

// Adjacent text of one colour is one run; empty runs are left out.
std::vector<TextRun> ParseMarkup(std::string_view text);
// The same into `runs`, reusing its runs' text buffers (a label laid out again each frame).
void ParseMarkup(std::string_view text, std::vector<TextRun>& runs);
// The text as one untinted run (markup off).
std::vector<TextRun> PlainRuns(std::string_view text);
void PlainRuns(std::string_view text, std::vector<TextRun>& runs);
// The text without its markup.
std::string StripMarkup(std::string_view text);

}  // namespace engine
