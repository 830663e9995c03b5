#pragma once
// A grid whose children keep their own sizes: each is placed by its widgets' bounds so that
// neighbours touch edge to edge, instead of sitting in equal cells.

#include "engine/core/Math.h"
#include "engine/ui/Grid.h"
#include "engine/ui/RectMath.h"

namespace og {

class UIChildSizeGrid final : public engine::Grid {
public:
    // Children glide to their places by a spring instead of jumping.
    bool animateSmoothly() const { return _animateSmoothly; }
    void SetAnimateSmoothly(bool on) { _animateSmoothly = on; }
    // The grid's pivot; with top-left a child already in place is not sprung.
    engine::Vec2 pivot() const { return _pivot; }
    void SetPivot(engine::Vec2 pivot) { _pivot = pivot; }

    // The union of the widgets on `child` and below it, in its own space.
    static engine::Rect ChildBounds(const engine::Transform& child);

protected:
    void ResetPosition(const std::vector<engine::Transform*>& children) override;

private:
    void Place(engine::Transform& child, engine::Vec3 target) const;

    bool _animateSmoothly = false;
    engine::Vec2 _pivot{0.0f, 1.0f};
};

}  // namespace og
