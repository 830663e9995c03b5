/*
 * Turns text into coloured runs, lays them out in lines and emits a draw item for each visible
 * piece. Relayout rebuilds _runs and _layout together, and must, because pieces name their run by
 * index and byte range. Fill, printedSize and Lines read these results and share shownLines for
 * the cut by height. Alignment, gradient and effect are read while drawing, so their setters need
 * no new layout.
 */
#include "engine/ui/Label.h"

#include <algorithm>
#include <stdexcept>

namespace engine {

void Label::SetText(std::string text) {
    if (text == _text) return;
    _text = std::move(text);
    Relayout();
}

void Label::SetFontSize(float size) {
    // Written as a negation so that NaN is rejected too.
    if (!(size > 0.0f)) throw std::invalid_argument("font size must be positive");
    _fontSize = size;
    Relayout();
}

void Label::SetOverflow(Overflow overflow) {
    _overflow = overflow;
    Relayout();
}

void Label::SetSupportMarkup(bool on) {
    _supportMarkup = on;
    Relayout();
}

void Label::OnSizeChanged() {
    // The flag keeps a size set by Relayout from starting another one. ResizeFreely does not wrap
    // at the width, so a size change leaves its layout alone.
    if (!_relayingOut && _overflow != Overflow::ResizeFreely) Relayout();
}

void Label::Relayout() {
    if (_supportMarkup)
        ParseMarkup(_text, _runs);
    else
        PlainRuns(_text, _runs);
    const float wrapWidth = _overflow == Overflow::ResizeFreely ? 0.0f : width();
    LayOutText(_runs, FontMetrics::Current(), _fontSize, wrapWidth, _layout);
    _relayingOut = true;
    if (_overflow == Overflow::ResizeFreely) SetSize({_layout.width, _layout.height()});
    if (_overflow == Overflow::ResizeHeight) SetHeight(_layout.height());
    _relayingOut = false;
}

size_t Label::shownLines() const {
    const size_t all = _layout.lineWidths.size();
    // Only ClampContent cuts by height: 60 points with 25-point lines show 2. The line height test
    // also prevents a division by zero.
    if (_overflow != Overflow::ClampContent || _layout.lineHeight <= 0.0f) return all;
    // A little slack so a height of exactly N lines shows N.
    return std::min(all, static_cast<size_t>((height() + 1e-3f) / _layout.lineHeight));
}

size_t Label::characterCount() const {
    size_t count = 0;
    for (const LaidPiece& p : _layout.pieces) count += p.codePoints;
    return count;
}

Vec2 Label::printedSize() const {
    const size_t lines = shownLines();
    float w = 0.0f;
    for (size_t i = 0; i < lines; ++i) w = std::max(w, _layout.lineWidths[i]);
    return {w, _layout.lineHeight * static_cast<float>(lines)};
}

std::vector<std::string> Label::Lines() const {
    std::vector<std::string> lines(shownLines());
    // A line with several colours has several pieces, joined here in layout order.
    for (const LaidPiece& p : _layout.pieces)
        if (static_cast<size_t>(p.line) < lines.size())
            lines[p.line] += _runs[p.run].text.substr(p.begin, p.end - p.begin);
    return lines;
}

void Label::Fill(DrawList& out, const WidgetDraw& draw) const {
    // Layout sizes are in the widget's own units and get scaled to the drawn rectangle. An empty
    // side uses 1 instead of dividing by zero.
    const float sx = width() > 0.0f ? draw.rect.width / width() : 1.0f;
    const float sy = height() > 0.0f ? draw.rect.height / height() : 1.0f;
    const size_t lines = shownLines();
    size_t budget = _visibleCharacters < 0 ? SIZE_MAX : static_cast<size_t>(_visibleCharacters);
    for (const LaidPiece& p : _layout.pieces) {
        // Stopping at the first piece past the last line relies on pieces being stored in line
        // order.
        if (static_cast<size_t>(p.line) >= lines || budget == 0) break;
        const TextRun& run = _runs[p.run];
        std::string_view text = std::string_view(run.text).substr(p.begin, p.end - p.begin);
        float pieceWidth = p.width;
        // With 5 visible characters and pieces of 3 and 4, the first leaves a budget of 2, the
        // second is cut to 2 and the next pass stops.
        if (p.codePoints > budget) {
            // Cut after `budget` code points; the metrics give the width of the part shown.
            size_t offset = 0;
            pieceWidth = 0.0f;
            for (size_t n = 0; n < budget; ++n)
                pieceWidth += FontMetrics::Current().Advance(NextCodePoint(text, offset), _fontSize);
            text = text.substr(0, offset);
            budget = 0;
        } else {
            budget -= p.codePoints;
        }
        // The full line's width is used even when a piece was cut, so centred or right-aligned
        // text does not shift while letters appear.
        const float lineWidth = _layout.lineWidths[p.line];
        float indent = 0.0f;
        if (_alignment == Alignment::Center) indent = (width() - lineWidth) * 0.5f;
        if (_alignment == Alignment::Right) indent = width() - lineWidth;

        DrawItem& item = out.Add();
        Describe(item, draw);
        item.kind = DrawKind::Text;
        item.rect = {draw.rect.x + (indent + p.x) * sx,
                     draw.rect.yMax() - (static_cast<float>(p.line) + 1.0f) * _layout.lineHeight * sy, pieceWidth * sx,
                     _layout.lineHeight * sy};
        const Color base = item.colors[0];
        // A markup colour replaces the base's RGB but multiplies its alpha, so fading the widget
        // still fades tinted text.
        const Color c = run.tinted ? Color{run.color.r, run.color.g, run.color.b, base.a * run.color.a} : base;
        const Color bottom = _applyGradient ? Multiply(c, _gradientBottom) : c;
        const Color top = _applyGradient ? Multiply(c, _gradientTop) : c;
        item.colors = {bottom, bottom, top, top};
        item.text = text;
        item.fontSize = _fontSize * sy;
        item.effect = _effect;
        item.effectColor = WithAlpha(_effectColor, draw.alpha);
        item.effectDistance = _effectDistance;
    }
}

}  // namespace engine
