/*
 * Maps a world position to the UI point at the same place on screen, then scales it toward the
 * origin if the main camera carries a resolution fit.
 */
#include "effects/WorldToUiPoint.h"

#include <cmath>

#include "effects/CameraResolution.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/UiCamera.h"

namespace og {

namespace {
// The sign of `shrink` does not matter: 400 with 0.1 or -0.1 gives 360.
float TowardZero(float value, float shrink) { return value * (1.0f - std::abs(shrink)); }
}  // namespace

engine::Vec3 WorldToUiPoint(const engine::UiCamera& uiCamera, engine::Vec3 world) {
    const engine::Camera* main = engine::Camera::main();
    if (!main) return world;
    const engine::Vec3 v = main->WorldToViewportPoint(world);
    // The viewport depth is replaced by 0, so world points in line behind one another land on the
    // same UI point.
    const engine::Vec3 p = uiCamera.ViewportToWorldPoint({v.x, v.y, 0.0f});
    const CameraResolution* fit = main->gameObject().GetComponent<CameraResolution>();
    if (!fit) return p;
    return {TowardZero(p.x, fit->WidthAdd()), TowardZero(p.y, fit->HeightAdd()), p.z};
}

}  // namespace og
