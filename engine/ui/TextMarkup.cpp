/*
 * Splits label text into coloured runs in one scan. Plain characters gather in a pending buffer, a
 * stack holds the open colours, and flush turns the buffer into a run tinted by the top of the
 * stack. The overloads that return a vector forward to those that fill one, and StripMarkup joins
 * the parsed texts.
 */
#include "engine/ui/TextMarkup.h"

#include <optional>

namespace engine {

namespace {
std::optional<int> HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return std::nullopt;
}

// The colour of a tag body of 6 or 8 hex digits.
std::optional<Color> ParseColor(std::string_view body) {
    if (body.size() != 6 && body.size() != 8) return std::nullopt;
    // Alpha stays 1 when the body has only six digits.
    float channels[4] = {1, 1, 1, 1};
    for (size_t i = 0; i < body.size(); i += 2) {
        const auto hi = HexDigit(body[i]);
        const auto lo = HexDigit(body[i + 1]);
        if (!hi || !lo) return std::nullopt;
        channels[i / 2] = static_cast<float>(*hi * 16 + *lo) / 255.0f;
    }
    return Color{channels[0], channels[1], channels[2], channels[3]};
}
}  // namespace

std::vector<TextRun> ParseMarkup(std::string_view text) {
    std::vector<TextRun> runs;
    ParseMarkup(text, runs);
    return runs;
}

void ParseMarkup(std::string_view text, std::vector<TextRun>& runs) {
    size_t used = 0;  // runs[used..] are old ones whose buffers are reused, then dropped
    std::vector<Color> stack;
    std::string pending;
    const auto flush = [&] {
        if (pending.empty()) return;
        const bool tinted = !stack.empty();
        const Color color = tinted ? stack.back() : Color::White();
        // Closing a colour and opening it again does not split the text: "[FF0000]a[-][FF0000]b"
        // gives one run, "ab".
        if (used > 0 && runs[used - 1].tinted == tinted && runs[used - 1].color == color) {
            runs[used - 1].text += pending;
        } else {
            if (used == runs.size()) runs.emplace_back();
            TextRun& run = runs[used++];
            // The slot may hold a run from an earlier call, so all three fields are written;
            // assign can reuse the old text's storage.
            run.text.assign(pending);
            run.tinted = tinted;
            run.color = color;
        }
        pending.clear();
    };
    for (size_t i = 0; i < text.size();) {
        if (text[i] == '[') {
            const size_t close = text.find(']', i + 1);
            if (close != std::string_view::npos) {
                const std::string_view body = text.substr(i + 1, close - i - 1);
                if (body == "-") {
                    // Flushed before the stack changes, so the gathered text gets the colour that
                    // was in force when it was read.
                    flush();
                    if (!stack.empty()) stack.pop_back();
                    i = close + 1;
                    continue;
                }
                if (const auto color = ParseColor(body)) {
                    flush();
                    stack.push_back(*color);
                    i = close + 1;
                    continue;
                }
            }
        }
        // Only one character is taken, even for a bracket that opens no tag, so a tag right after
        // it is still found: "[[FF0000]x" gives a plain "[" and a red "x".
        pending += text[i++];
    }
    flush();
    runs.resize(used);
}

std::vector<TextRun> PlainRuns(std::string_view text) {
    std::vector<TextRun> runs;
    PlainRuns(text, runs);
    return runs;
}

void PlainRuns(std::string_view text, std::vector<TextRun>& runs) {
    // Keeps the first run, if there is one, so its text buffer is reused.
    runs.resize(text.empty() ? 0 : 1);
    if (text.empty()) return;
    runs[0].text.assign(text);
    runs[0].tinted = false;
    runs[0].color = Color::White();
}

std::string StripMarkup(std::string_view text) {
    std::string out;
    for (const TextRun& run : ParseMarkup(text)) out += run.text;
    return out;
}

}  // namespace engine
