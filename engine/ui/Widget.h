#pragma once
// The base of everything the UI draws: a rectangle of a size around a pivot at its object's
// position, with a colour, an alpha (multiplied by every widget and panel above it) and a
// depth inside its panel; one widget an object. A plain Widget draws nothing; it can still take pointer input
// (with a PointerHandler beside it) and give a scroll view its extent.

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/RectMath.h"

namespace engine {

class DrawList;
struct DrawItem;
class Panel;
class UiRoot;

// How a widget is drawn this frame, worked out by the root's layout pass.
struct WidgetDraw {
    Rect rect;           // in root points
    float alpha = 1.0f;  // the final alpha
    int panelDepth = 0;
    bool clipped = false;
    Rect clip;
};

class Widget : public Component {
public:
    Vec2 size() const { return _size; }
    float width() const { return _size.x; }
    float height() const { return _size.y; }
    // Negative sides are taken as zero.
    void SetSize(Vec2 size);
    void SetWidth(float width) { SetSize({width, _size.y}); }
    void SetHeight(float height) { SetSize({_size.x, height}); }

    // (0, 0) puts the object's position at the bottom-left corner, (0.5, 0.5) at the centre,
    // (0, 1) at the top-left.
    Vec2 pivot() const { return _pivot; }
    void SetPivot(Vec2 pivot);

    // The colour's alpha is the widget's own alpha.
    Color color() const { return _color; }
    void SetColor(Color color);
    float alpha() const { return _color.a; }
    void SetAlpha(float alpha) { SetColor({_color.r, _color.g, _color.b, alpha}); }

    int depth() const { return _depth; }
    void SetDepth(int depth);

    // The rectangle in the object's own space.
    Rect LocalRect() const;
    // The rectangle in its root's points; walks the parents.
    Rect RootRect() const;
    // Its alpha times that of every widget and panel above it up to the root.
    float FinalAlpha() const;
    // The nearest panel on this object or above it; null when none.
    Panel* panel() const;

    // Adds this widget's draw items; called in drawing order. A plain widget adds none.
    virtual void Fill(DrawList& out, const WidgetDraw& draw) const;

protected:
    // After the size changed; text and sliced sprites lay out again.
    virtual void OnSizeChanged() {}
    // Writes the common fields of a draw item.
    void Describe(DrawItem& item, const WidgetDraw& draw) const;

private:
    Vec2 _size{100.0f, 100.0f};
    Vec2 _pivot{0.5f, 0.5f};
    Color _color = Color::White();
    int _depth = 0;
};

// The colour with its alpha multiplied.
inline Color WithAlpha(Color c, float alpha) { return {c.r, c.g, c.b, c.a * alpha}; }
inline Color Multiply(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

}  // namespace engine
