/*
 * Turns a camera's aspect and an orthographic size into world units: size 5 at aspect 0.5 gives
 * half sizes 2.5 by 5, hence radius 2.5.
 */
#include "gameplay/PlayView.h"

#include <algorithm>

#include "engine/render/Camera.h"

namespace og::PlayView {

engine::Vec2 HalfSize(const engine::Camera& camera, float orthographicSize) {
    return {orthographicSize * camera.aspect(), orthographicSize};
}

float InscribedRadius(const engine::Camera& camera, float orthographicSize) {
    const engine::Vec2 half = HalfSize(camera, orthographicSize);
    return std::min(half.x, half.y);
}

}  // namespace og::PlayView
