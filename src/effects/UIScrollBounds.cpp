/*
 * Sizes and places a widget that stands for the whole extent of a recycling list, from the item
 * size, the index range and the scroll direction. It is a snapshot: after the list's range
 * changes, Refresh must be called again.
 */
#include "effects/UIScrollBounds.h"

#include <cstdlib>

#include "engine/core/SceneObject.h"
#include "engine/ui/Widget.h"

namespace og {

void UIScrollBounds::Refresh() {
    const engine::WrapContent* wrap = _wrapContent.Get();
    const engine::ScrollView* view = _scrollView.Get();
    // Both parts must be set before Start runs, or nothing is sized until the next Refresh.
    if (!wrap || !view) return;
    auto* bounds = gameObject().GetComponent<engine::Widget>();
    if (!bounds) bounds = &gameObject().AddComponent<engine::Widget>();

    const int s = wrap->itemSize();
    // The far end of the range, as a distance from index 0: -9 to 0 and 0 to 9 both give 9.
    const int a = std::abs(wrap->minIndex() != 0 ? wrap->minIndex() : wrap->maxIndex());
    switch (view->movement()) {
        case engine::ScrollView::Movement::Vertical: {
            // Rows run downward from index 0: with rows of 100 and a = 9 the height is 1000, and
            // the top pivot at y = 50 puts the upper edge half a row above the origin.
            if (wrap->maxIndex() <= 0) {
                bounds->SetHeight(static_cast<float>(s * (a + 1)));
                bounds->SetPivot({0.5f, 1.0f});
            } else {
                int height = s * a;
                if (height > 0) height -= s / 2;
                bounds->SetHeight(static_cast<float>(height));
                bounds->SetPivot({0.5f, 0.0f});
            }
            transform().SetLocalPosition({0.0f, static_cast<float>(s / 2), transform().localPosition().z});
            break;
        }
        case engine::ScrollView::Movement::Horizontal:
            bounds->SetWidth(static_cast<float>(s * a - s / 2));
            bounds->SetPivot({0.0f, 0.5f});
            transform().SetLocalPosition({static_cast<float>(-(s / 2)), 0.0f, transform().localPosition().z});
            break;
        case engine::ScrollView::Movement::Unrestricted:
            break;
    }
}

}  // namespace og
