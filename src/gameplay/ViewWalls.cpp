/*
 * Builds four box colliders around the camera's view, as children placed relative to this object.
 * Without a camera controller or its camera, Start builds none.
 */
#include "gameplay/ViewWalls.h"

#include "engine/core/SceneObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/runtime/Runtime.h"
#include "gameplay/Bullet.h"
#include "gameplay/CameraCtrl.h"
#include "gameplay/PlayView.h"

namespace og {

void ViewWalls::Start() {
    CameraCtrl* ctrl = camCtrl.Get();
    if (!ctrl || !ctrl->cam) return;
    const engine::Vec2 half = PlayView::HalfSize(*ctrl->cam, ctrl->module()._size2);
    // Half a thickness outward puts a wall's inner face on the view's edge: with half.x = 5 the
    // centre is at 5.25 and the wall covers 5 to 5.5.
    const engine::Vec2 out = half + engine::Vec2{kThickness / 2, kThickness / 2};
    // Both lengths reach the outer faces of the neighbouring walls, which closes the corners.
    const float across = 2 * (half.x + kThickness);
    const float along = 2 * (half.y + kThickness);
    const struct {
        engine::Vec3 pos;
        engine::Vec2 size;
    } sides[] = {{{0, out.y}, {across, kThickness}},
                 {{0, -out.y}, {across, kThickness}},
                 {{out.x, 0}, {kThickness, along}},
                 {{-out.x, 0}, {kThickness, along}}};
    for (const auto& side : sides) {
        engine::SceneObject& wall = runtime().CreateObject("Wall", &transform());
        wall.SetTag(Bullet::kWallTag);
        wall.transform().SetLocalPosition(side.pos);
        auto& col = wall.AddComponent<engine::BoxCollider2D>();
        col.SetSize(side.size);
        col.SetFilter(layer, collidesWith);
    }
}

}  // namespace og
