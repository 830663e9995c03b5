#pragma once
// Where an object sits in its UI root's space. Widgets do not rotate: only positions and
// scales of the chain between the object and its root count.

#include "engine/core/Math.h"
#include "engine/ui/RectMath.h"

namespace engine {

class Transform;
class UiRoot;

struct UiPlacement {
    Vec2 position;           // the object's origin, in root points
    Vec2 scale{1.0f, 1.0f};  // root points per local unit
    UiRoot* root = nullptr;  // null when no UI root is above the object
    bool operator==(const UiPlacement&) const = default;

    Vec2 ToRoot(Vec2 local) const { return {position.x + local.x * scale.x, position.y + local.y * scale.y}; }
    // A negative scale flips the corners; the result is still a proper rectangle.
    Rect ToRoot(const Rect& local) const {
        return RectFromCorners(ToRoot(Vec2{local.x, local.y}), ToRoot(Vec2{local.xMax(), local.yMax()}));
    }
    Vec2 ToLocal(Vec2 rootPoint) const {
        return {(rootPoint.x - position.x) / scale.x, (rootPoint.y - position.y) / scale.y};
    }

    // The placement of `child` (a child of the object placed by this).
    UiPlacement Child(const Transform& child) const;
    // Puts this placement one level up: it then maps from `t`'s own space to t's parent's.
    void Lift(const Transform& t);

    // Walks the parents up to the first object with a UiRoot (whose own transform is left out).
    static UiPlacement Of(const Transform& transform);
};

}  // namespace engine
