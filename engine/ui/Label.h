#pragma once
// A text widget: colour markup parsed into runs, wrapping by the widget's width through the
// backend's font metrics, an outline or shadow in an effect colour, an optional two-colour
// vertical gradient, and a count of visible characters for letter-by-letter reveals.

#include <string>
#include <vector>

#include "engine/ui/DrawList.h"
#include "engine/ui/TextLayout.h"
#include "engine/ui/Widget.h"

namespace engine {

class Label final : public Widget {
public:
    enum class Overflow {
        ResizeFreely,  // no wrapping; the widget takes the text's size
        ResizeHeight,  // wraps at the widget's width; the height follows the text
        ClampContent,  // wraps at the width; lines below the widget's height are not shown
    };
    enum class Alignment { Left, Center, Right };

    const std::string& text() const { return _text; }
    void SetText(std::string text);
    float fontSize() const { return _fontSize; }
    void SetFontSize(float size);
    Overflow overflow() const { return _overflow; }
    void SetOverflow(Overflow overflow);
    Alignment alignment() const { return _alignment; }
    void SetAlignment(Alignment alignment) { _alignment = alignment; }
    bool supportMarkup() const { return _supportMarkup; }
    void SetSupportMarkup(bool on);

    TextEffect effect() const { return _effect; }
    void SetEffect(TextEffect effect) { _effect = effect; }
    Color effectColor() const { return _effectColor; }
    void SetEffectColor(Color color) { _effectColor = color; }
    Vec2 effectDistance() const { return _effectDistance; }
    void SetEffectDistance(Vec2 distance) { _effectDistance = distance; }

    bool applyGradient() const { return _applyGradient; }
    void SetApplyGradient(bool on) { _applyGradient = on; }
    Color gradientTop() const { return _gradientTop; }
    void SetGradientTop(Color color) { _gradientTop = color; }
    Color gradientBottom() const { return _gradientBottom; }
    void SetGradientBottom(Color color) { _gradientBottom = color; }

    // Code points shown, counting from the start; negative shows all.
    int visibleCharacters() const { return _visibleCharacters; }
    void SetVisibleCharacters(int count) { _visibleCharacters = count; }
    // Code points of the text without its markup (line breaks from wrapping not counted).
    size_t characterCount() const;

    // The size of the laid-out text (shown lines only), in points.
    Vec2 printedSize() const;
    const std::vector<TextRun>& runs() const { return _runs; }
    const TextLayout& layout() const { return _layout; }
    // The shown lines as plain text, for checks and tools.
    std::vector<std::string> Lines() const;
    // Lays the text out again; after the font metrics changed.
    void MarkAsChanged() { Relayout(); }

    void Fill(DrawList& out, const WidgetDraw& draw) const override;

protected:
    void Awake() override { Relayout(); }
    void OnSizeChanged() override;

private:
    void Relayout();
    size_t shownLines() const;

    std::string _text;
    float _fontSize = 20.0f;
    Overflow _overflow = Overflow::ResizeFreely;
    Alignment _alignment = Alignment::Left;
    bool _supportMarkup = true;
    TextEffect _effect = TextEffect::None;
    Color _effectColor{0, 0, 0, 1};
    Vec2 _effectDistance{1.0f, 1.0f};
    bool _applyGradient = false;
    Color _gradientTop = Color::White();
    Color _gradientBottom{0.7f, 0.7f, 0.7f, 1.0f};
    int _visibleCharacters = -1;
    std::vector<TextRun> _runs;
    TextLayout _layout;
    bool _relayingOut = false;
};

}  // namespace engine
