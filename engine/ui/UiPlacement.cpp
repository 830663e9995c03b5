/*
 * Composes positions and scales along a chain of transforms: Child goes one level down, while Of
 * starts at identity and lifts through each ancestor until it meets a root.
 */
#include "engine/ui/UiPlacement.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/UiRoot.h"

namespace engine {

UiPlacement UiPlacement::Child(const Transform& child) const {
    const Vec3 p = child.localPosition();
    const Vec3 s = child.localScale();
    return {ToRoot(Vec2{p.x, p.y}), {scale.x * s.x, scale.y * s.y}, root};
}

void UiPlacement::Lift(const Transform& t) {
    const Vec3 p = t.localPosition();
    const Vec3 s = t.localScale();
    // Scales first, then moves: under a transform at x 10 with scale 2, a position of 5 becomes
    // 20.
    position = {p.x + position.x * s.x, p.y + position.y * s.y};
    scale = {scale.x * s.x, scale.y * s.y};
}

UiPlacement UiPlacement::Of(const Transform& transform) {
    UiPlacement p;
    for (const Transform* t = &transform; t; t = t->parent()) {
        if (auto* root = t->gameObject().GetComponent<UiRoot>()) {
            p.root = root;
            return p;
        }
        p.Lift(*t);
    }
    return p;
}

}  // namespace engine
