#pragma once
// A window onto content larger than itself: the object carries a clipping Panel, its
// children are the content. Dragging (anywhere in the window, also over buttons in it)
// moves the object and shifts the panel's clip offset back by as much, so the window stays
// put on screen while the content slides. After a drag the content springs back inside the
// window; SpringTo glides it to a given position. Springs run on unscaled time.

#include "engine/core/Math.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/RectMath.h"
#include "engine/ui/Signal.h"

namespace engine {

class Panel;

class ScrollView : public PointerHandler {
public:
    enum class Movement { Horizontal, Vertical, Unrestricted };

    Signal<> onDragStarted;
    Signal<> onDragFinished;
    // A spring reached its target.
    Signal<> onSpringFinished;

    Movement movement() const { return _movement; }
    void SetMovement(Movement movement) { _movement = movement; }
    bool restrictWithinPanel() const { return _restrictWithinPanel; }
    void SetRestrictWithinPanel(bool on) { _restrictWithinPanel = on; }
    // The clipping panel on its object, added on first use when missing.
    Panel& panel();

    // Moves the content by `delta` (in the object's parent space) along its movement axes.
    void MoveRelative(Vec2 delta);
    // The union of the widgets below the object, in the panel's own space.
    Rect ContentBounds() const;
    // Places the content by fractions of its scroll range: (0, 0) shows its left and top
    // edges at the window's, (1, 1) its right and bottom edges.
    void SetDragAmount(float x, float y);
    // Which point of the content lines up with the same point of the window at the start:
    // (0, 1), its top-left corner, unless set.
    Vec2 contentPivot() const { return _contentPivot; }
    void SetContentPivot(Vec2 pivot) { _contentPivot = pivot; }
    // Back to the start: SetDragAmount(pivot x, 1 - pivot y).
    void ResetPosition() { SetDragAmount(_contentPivot.x, 1.0f - _contentPivot.y); }
    // Glides the object to `localPosition` (clip offset following) at `strength` per second;
    // a drag stops the spring.
    void SpringTo(Vec3 localPosition, float strength);
    bool springing() const { return _springing; }
    // Brings content that left the window back inside it, by a spring or at once.
    void RestrictWithinBounds(bool instant);

    bool TakesDrag(const PointerEventData&) const override { return true; }
    bool OwnHitArea(Rect& rootRect) const override;

protected:
    void Update() override;
    void OnDragStart(const PointerEventData& event) override;
    void OnDrag(const PointerEventData& event) override;
    void OnDragEnd(const PointerEventData& event) override;

private:
    Vec2 Constrained(Vec2 delta) const;
    // Moves along both axes; springs go where they were asked.
    void Move(Vec2 delta);
    // Moves the object so the window's corner moves by `clipShift` over the content.
    void ShiftWindow(Vec2 clipShift, bool instant);

    Movement _movement = Movement::Horizontal;
    bool _restrictWithinPanel = true;
    Vec2 _contentPivot{0.0f, 1.0f};
    bool _springing = false;
    Vec3 _springTarget;
    float _springStrength = 0.0f;
};

}  // namespace engine
