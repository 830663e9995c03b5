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
    std::vector<Color> stack;
    std::string pending;
    const auto flush = [&] {
        if (pending.empty()) return;
        TextRun run{std::move(pending), !stack.empty(), stack.empty() ? Color::White() : stack.back()};
        if (!runs.empty() && runs.back().tinted == run.tinted && runs.back().color == run.color)
            runs.back().text += run.text;
        else
            runs.push_back(std::move(run));
        pending.clear();
    };
    for (size_t i = 0; i < text.size();) {
        if (text[i] == '[') {
            const size_t close = text.find(']', i + 1);
            if (close != std::string_view::npos) {
                const std::string_view body = text.substr(i + 1, close - i - 1);
                if (body == "-") {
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
        pending += text[i++];
    }
    flush();
    return runs;
}

std::vector<TextRun> PlainRuns(std::string_view text) {
    if (text.empty()) return {};
    return {TextRun{std::string(text), false, Color::White()}};
}

std::string StripMarkup(std::string_view text) {
    std::string out;
    for (const TextRun& run : ParseMarkup(text)) out += run.text;
    return out;
}

}  // namespace engine
