/*
 * Holds a widget's geometry, colour and depth, and marks its transform when the size or alpha
 * changes, so that UiRoot lays it out again. RootRect, FinalAlpha and panel work from the tree at
 * each call, while drawing relies on the WidgetDraw passed in.
 */
#include "engine/ui/Widget.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/LayoutField.h"
#include "engine/ui/Panel.h"
#include "engine/ui/UiPlacement.h"
#include "engine/ui/UiRoot.h"

namespace engine {

void Widget::SetSize(Vec2 size) {
    // With 0 as the first argument, std::max also turns a NaN side into 0.
    const Vec2 clamped{std::max(0.0f, size.x), std::max(0.0f, size.y)};
    if (clamped == _size) return;
    _size = clamped;
    transform().MarkChanged();
    OnSizeChanged();
}

void Widget::SetPivot(Vec2 pivot) { SetLayoutField(transform(), _pivot, pivot); }

void Widget::SetColor(Color color) {
    // The layout keeps only the alpha; the tint is read when drawing.
    if (color.a != _color.a) transform().MarkChanged();
    _color = color;
}

void Widget::SetDepth(int depth) { SetLayoutField(transform(), _depth, depth); }

// Size (100, 40) with pivot (0.5, 0) gives {-50, 0, 100, 40}: the object's position is the middle
// of the bottom edge.
Rect Widget::LocalRect() const { return {-_pivot.x * _size.x, -_pivot.y * _size.y, _size.x, _size.y}; }

Rect Widget::RootRect() const { return UiPlacement::Of(transform()).ToRoot(LocalRect()); }

float Widget::FinalAlpha() const {
    float alpha = 1.0f;
    for (const Transform* t = &transform(); t; t = t->parent()) {
        const SceneObject& o = t->gameObject();
        if (const auto* w = o.GetComponent<Widget>()) alpha *= w->alpha();
        if (const auto* p = o.GetComponent<Panel>()) alpha *= p->alpha();
        // Checked after the multiplications, so a widget or panel on the root's own object still
        // counts and nothing above it does.
        if (o.GetComponent<UiRoot>()) break;
    }
    return alpha;
}

Panel* Widget::panel() const {
    for (const Transform* t = &transform(); t; t = t->parent())
        if (auto* p = t->gameObject().GetComponent<Panel>()) return p;
    return nullptr;
}

void Widget::Fill(DrawList& /*out*/, const WidgetDraw& /*draw*/) const {}

void Widget::Describe(DrawItem& item, const WidgetDraw& draw) const {
    item.rect = draw.rect;
    // draw.alpha already holds this widget's own alpha.
    const Color c{_color.r, _color.g, _color.b, draw.alpha};
    item.colors = {c, c, c, c};
    item.clipped = draw.clipped;
    item.clip = draw.clip;
    item.panelDepth = draw.panelDepth;
    item.depth = _depth;
    item.source = this;
}

}  // namespace engine
