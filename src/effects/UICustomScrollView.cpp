#include "effects/UICustomScrollView.h"

namespace og {

void UICustomScrollView::ResetPositionNew() {
    if (!isActiveAndEnabled()) return;
    const engine::Vec2 pivot = contentPivot();
    // Twice: the first placement may move content whose bounds depend on where it sits (a
    // recycling list wraps its rows), and the second settles on the recomputed bounds.
    SetDragAmount(pivot.x, 1.0f - pivot.y);
    SetDragAmount(pivot.x, 1.0f - pivot.y);
}

}  // namespace og
