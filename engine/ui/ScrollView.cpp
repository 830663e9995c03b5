/*
 * Scrolls content by moving its object and sliding the panel's clip offset the opposite way, with
 * Move as the one place that changes the two together. Drags reach it through MoveRelative, which
 * drops the locked axis. SetDragAmount and RestrictWithinBounds compare the content bounds with
 * the clip rectangle in the panel's local space, then hand the difference to ShiftWindow. That
 * either moves at once or sets a spring, which Update advances frame by frame.
 */
#include "engine/ui/ScrollView.h"

#include <cmath>
#include <optional>

#include "engine/core/World.h"
#include "engine/ui/Panel.h"
#include "engine/ui/SpringStep.h"
#include "engine/ui/UiPlacement.h"
#include "engine/ui/Widget.h"

namespace engine {

namespace {
// At this strength about 27% of the distance is left after 0.1 seconds (e^-1.3).
constexpr float kRestrictStrength = 13.0f;
// Less than this left to restrict is nothing to spring for.
constexpr float kRestrictSlack = 0.01f;

// Walks the tree depth first, carrying the placement down. An inactive child drops its whole
// subtree, while a child without an enabled widget adds no rectangle but its children still count.
void AddBounds(const Transform& t, UiPlacement placement, std::optional<Rect>& bounds) {
    for (const Transform* child : t.children()) {
        if (!child->gameObject().activeSelf()) continue;
        const UiPlacement next = placement.Child(*child);
        if (const auto* w = child->gameObject().GetComponent<Widget>(); w && w->isActiveAndEnabled()) {
            const Rect r = next.ToRoot(w->LocalRect());
            // The first rectangle is taken as it is; a union with a zero rectangle would pull the
            // origin into the bounds.
            bounds = bounds ? RectUnion(*bounds, r) : r;
        }
        AddBounds(*child, next, bounds);
    }
}
}  // namespace

Panel& ScrollView::panel() {
    if (auto* p = gameObject().GetComponent<Panel>()) return *p;
    return gameObject().AddComponent<Panel>();
}

bool ScrollView::OwnHitArea(Rect& rootRect) const {
    const auto* p = gameObject().GetComponent<Panel>();
    // Reads the component directly, because panel() would add a missing one.
    if (!p || !p->clipping()) return false;
    rootRect = p->RootClipRect();
    return true;
}

Vec2 ScrollView::Constrained(Vec2 delta) const {
    if (_movement == Movement::Horizontal) delta.y = 0.0f;
    if (_movement == Movement::Vertical) delta.x = 0.0f;
    return delta;
}

void ScrollView::MoveRelative(Vec2 delta) { Move(Constrained(delta)); }

void ScrollView::Move(Vec2 delta) {
    Transform& t = transform();
    const Vec3 s = t.localScale();
    t.SetLocalPosition(t.localPosition() + Vec3{delta.x, delta.y, 0.0f});
    Panel& p = panel();
    // The clip offset is in local units, so the move is divided by the scale: 10 to the right at
    // scale 2 shifts the offset by -5.
    p.SetClipOffset(p.clipOffset() - Vec2{s.x != 0 ? delta.x / s.x : 0.0f, s.y != 0 ? delta.y / s.y : 0.0f});
}

Rect ScrollView::ContentBounds() const {
    std::optional<Rect> bounds;
    AddBounds(transform(), {}, bounds);
    return bounds.value_or(Rect{});
}

void ScrollView::ShiftWindow(Vec2 clipShift, bool instant) {
    // The window slides over the content opposite to the object's own move.
    const Vec3 s = transform().localScale();
    // Inverse of the division in Move: at scale 2 a clip shift of 5 becomes a move of -10, which
    // changes the offset by 5 again.
    const Vec2 move = Constrained({-clipShift.x * s.x, -clipShift.y * s.y});
    if (instant) {
        // A spring still running would pull the object away from its new place on the next Update.
        _springing = false;
        MoveRelative(move);
    } else {
        SpringTo(transform().localPosition() + Vec3{move.x, move.y, 0.0f}, kRestrictStrength);
    }
}

void ScrollView::SetDragAmount(float x, float y) {
    const Rect b = ContentBounds();
    const Rect clip = panel().LocalClipRect();
    // With content 300 wide from 0 and a window of 100, x = 0.5 puts the window's left edge at
    // 100.
    const float left = b.x + (b.width - clip.width) * x;
    const float top = b.yMax() - (b.height - clip.height) * y;
    ShiftWindow({left - clip.x, top - clip.yMax()}, true);
}

void ScrollView::RestrictWithinBounds(bool instant) {
    const Rect b = ContentBounds();
    const Rect clip = panel().LocalClipRect();
    Vec2 shift;
    // Content narrower than the window keeps its left edge at the window's left.
    if (b.width <= clip.width || clip.x < b.x)
        shift.x = b.x - clip.x;
    else if (clip.xMax() > b.xMax())
        shift.x = b.xMax() - clip.xMax();
    // Content lower than the window keeps its top edge at the window's top.
    if (b.height <= clip.height || clip.yMax() > b.yMax())
        shift.y = b.yMax() - clip.yMax();
    else if (clip.y < b.y)
        shift.y = b.y - clip.y;
    // Done before the slack test, so an overshoot on the locked axis alone starts no spring.
    shift = Constrained(shift);
    if (std::abs(shift.x) < kRestrictSlack && std::abs(shift.y) < kRestrictSlack) return;
    ShiftWindow(shift, instant);
}

void ScrollView::SpringTo(Vec3 localPosition, float strength) {
    _springTarget = localPosition;
    _springStrength = strength;
    _springing = true;
}

void ScrollView::Update() {
    if (!_springing) return;
    const Vec3 current = transform().localPosition();
    bool done = false;
    const Vec3 next = SpringStep(current, _springTarget, _springStrength, world().time().unscaledDeltaTime, done);
    const Vec3 step = next - current;
    // Going through Move keeps the clip offset in step with the spring.
    Move({step.x, step.y});
    if (done) {
        // Cleared before the handlers run, so one that calls SpringTo keeps its new spring.
        _springing = false;
        onSpringFinished.Invoke();
    }
}

void ScrollView::OnDragStart(const PointerEventData&) {
    _springing = false;
    onDragStarted.Invoke();
}

void ScrollView::OnDrag(const PointerEventData& event) {
    const Transform* parent = transform().parent();
    const Vec2 scale = parent ? UiPlacement::Of(*parent).scale : Vec2{1.0f, 1.0f};
    // MoveRelative expects parent space: a pointer delta of 20 under a parent scale of 2 moves the
    // object by 10.
    MoveRelative({scale.x != 0 ? event.delta.x / scale.x : 0.0f, scale.y != 0 ? event.delta.y / scale.y : 0.0f});
}

void ScrollView::OnDragEnd(const PointerEventData&) {
    if (_restrictWithinPanel) RestrictWithinBounds(false);
    onDragFinished.Invoke();
}

}  // namespace engine
