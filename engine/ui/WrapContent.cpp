/*
 * Lets a handful of rows stand for a long list by moving them whole spans at a time. A sort
 * gathers the active children into _rows, lines them up from 0 and ends with a wrap; after that
 * the per-frame wrap moves just the rows whose position lies more than half a span from the
 * window's centre. Both paths announce a row's new place through Initialize, which works the real
 * index out from the position. Children added or activated later stay unknown until the next sort.
 */
#include "engine/ui/WrapContent.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/core/SceneObject.h"
#include "engine/ui/Panel.h"
#include "engine/ui/RectMath.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/UiPlacement.h"

namespace engine {

// Zero must be refused because the size is a divisor in Initialize and WrapContentNow. A new size
// doesn't move the rows; that waits for the next sort.
void WrapContent::SetItemSize(int size) {
    if (size <= 0) throw std::invalid_argument("item size must be positive");
    _itemSize = size;
}

void WrapContent::SetIndexRange(int minIndex, int maxIndex) {
    _minIndex = std::min(minIndex, maxIndex);
    _maxIndex = std::max(minIndex, maxIndex);
}

ScrollView* WrapContent::view() const {
    for (const Transform* t = transform().parent(); t; t = t->parent())
        if (auto* v = t->gameObject().GetComponent<ScrollView>()) return v;
    return nullptr;
}

bool WrapContent::horizontal() const {
    const ScrollView* v = view();
    return !v || v->movement() != ScrollView::Movement::Vertical;
}

// Equal bounds lift the limit whatever their value, so 3..3 is as open as 0..0. Vertical lists
// count downward: ten items need the range -9..0.
bool WrapContent::InRange(int realIndex) const {
    return _minIndex == _maxIndex || (realIndex >= _minIndex && realIndex <= _maxIndex);
}

void WrapContent::CollectRows() {
    _rows.clear();
    for (Transform* child : transform().children())
        if (child->gameObject().activeSelf()) _rows.emplace_back(&child->gameObject());
}

void WrapContent::SortBasedOnScrollPosition() {
    CollectRows();
    const bool across = horizontal();
    std::stable_sort(_rows.begin(), _rows.end(), [across](const Ref<SceneObject>& a, const Ref<SceneObject>& b) {
        const Vec3 pa = a->transform().localPosition();
        const Vec3 pb = b->transform().localPosition();
        // Y grows upward, so the topmost row, with the largest y, comes first in a vertical list.
        return across ? pa.x < pb.x : pa.y > pb.y;
    });
    ResetRowPositions();
}

void WrapContent::SortAlphabetically() {
    CollectRows();
    std::stable_sort(_rows.begin(), _rows.end(),
                     [](const Ref<SceneObject>& a, const Ref<SceneObject>& b) { return a->name() < b->name(); });
    ResetRowPositions();
}

void WrapContent::ResetRowPositions() {
    const bool across = horizontal();
    for (size_t i = 0; i < _rows.size(); ++i) {
        Transform& t = _rows[i]->transform();
        const float offset = static_cast<float>(i) * static_cast<float>(_itemSize);
        const Vec3 p = t.localPosition();
        t.SetLocalPosition(across ? Vec3{offset, 0.0f, p.z} : Vec3{0.0f, -offset, p.z});
        Initialize(*_rows[i], static_cast<int>(i));
    }
    WrapContentNow();
}

void WrapContent::Initialize(SceneObject& row, int wrapIndex) {
    if (!_onInitializeItem) return;
    const Vec3 p = row.transform().localPosition();
    // Rounding absorbs float drift: with a size of 100, y = -299.9 still gives -3, where a plain
    // cast would give -2.
    const int realIndex = static_cast<int>(std::lround((horizontal() ? p.x : p.y) / static_cast<float>(_itemSize)));
    _onInitializeItem(row, wrapIndex, realIndex);
}

void WrapContent::WrapContentNow() {
    ScrollView* v = view();
    if (!v || _rows.empty()) return;
    // The window's centre in this object's space: undo the placements between it and the view.
    UiPlacement placement;
    for (const Transform* t = &transform(); t && t != &v->transform(); t = t->parent()) placement.Lift(*t);
    const Vec2 center = placement.ToLocal(RectCenter(v->panel().LocalClipRect()));
    const bool across = horizontal();
    // Five rows of 100 give a span of 500 and an extent of 250. With the centre at 300, a row at 0
    // is 300 away, so it jumps to 500 and is then 200 away.
    const float span = static_cast<float>(_itemSize) * static_cast<float>(_rows.size());
    const float extent = span * 0.5f;
    // A long jump (a spring, a reset) may need a row to go around more than once.
    for (bool moved = true; moved;) {
        moved = false;
        for (size_t i = 0; i < _rows.size(); ++i) {
            SceneObject* row = _rows[i].Get();
            if (!row) continue;
            Vec3 p = row->transform().localPosition();
            const float distance = across ? p.x - center.x : p.y - center.y;
            // A row exactly at the extent must stay: moved, it would be just as far out on the
            // other side and would jump back and forth without end.
            if (std::abs(distance) <= extent) continue;
            const float shifted = (across ? p.x : p.y) + (distance < 0 ? span : -span);
            // A refused row doesn't set moved, so the loop ends at the edge of the range even
            // though that row is still outside the window.
            if (!InRange(static_cast<int>(std::lround(shifted / static_cast<float>(_itemSize))))) continue;
            (across ? p.x : p.y) = shifted;
            row->transform().SetLocalPosition(p);
            Initialize(*row, static_cast<int>(i));
            moved = true;
        }
    }
}

}  // namespace engine
