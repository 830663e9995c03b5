/*
 * Records where an object has been, each frame dropping expired points before adding a new one.
 */
#include "engine/render/TrailRenderer.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/core/World.h"

namespace engine {

void TrailRenderer::SetTime(float seconds) {
    if (!std::isfinite(seconds) || seconds < 0.0f) throw std::invalid_argument("trail time must be 0 or more");
    _time = seconds;
}

// At the default half second and 60 frames per second this reserves 30 + 1 = 31 points.
void TrailRenderer::ReserveFor(float framesPerSecond) {
    // The points younger than `time`, and the one the frame adds.
    _points.reserve(static_cast<size_t>(std::ceil(_time * framesPerSecond)) + 1);
}

void TrailRenderer::LateUpdate() {
    const double now = world().time().time;
    // Points are appended in time order, so the expired ones sit at the front and the first young
    // one ends the range to erase; with none young, all go.
    const auto expired =
        std::find_if(_points.begin(), _points.end(), [&](const Point& p) { return now - p.bornAt < _time; });
    _points.erase(_points.begin(), expired);
    if (!_emitting) return;
    const Vec3 here = transform().position();
    if (_points.empty() || Vec3::Distance(_points.back().position, here) >= _minVertexDistance)
        _points.push_back({here, now});
}

}  // namespace engine
