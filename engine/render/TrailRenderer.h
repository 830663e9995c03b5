#pragma once
// A trail behind a moving object: the points its object passed through in the last
// `time` seconds of scaled time, recorded after every frame's LateUpdate while emitting.
// An object standing still keeps a single point, which draws nothing.

#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Renderer.h"

namespace engine {

class TrailRenderer final : public Renderer {
public:
    struct Point {
        Vec3 position;  // world space
        double bornAt;  // scaled time since start, in seconds
    };

    // Seconds a point stays. Throws std::invalid_argument when negative or not finite.
    float time() const { return _time; }
    void SetTime(float seconds);
    // Width in world units at the newest point; the trail narrows to 0 at its oldest.
    float width() const { return _width; }
    void SetWidth(float width) { _width = width; }
    // While false no new points are added; the old ones still fade out.
    bool emitting() const { return _emitting; }
    void SetEmitting(bool emitting) { _emitting = emitting; }
    // A new point is added only this far (world units) from the newest one.
    float minVertexDistance() const { return _minVertexDistance; }
    void SetMinVertexDistance(float distance) { _minVertexDistance = distance; }

    // Room for every point a trail of this time holds at `framesPerSecond` (one point a
    // frame at most), so its frames never grow the list: taken when a pool builds it.
    void ReserveFor(float framesPerSecond);

    // Drops every point: a pooled object starts its trail afresh where it is placed.
    void Clear() { _points.clear(); }
    // Oldest first.
    const std::vector<Point>& points() const { return _points; }
    size_t positionCount() const { return _points.size(); }

protected:
    void LateUpdate() override;

private:
    float _time = 0.5f;
    float _width = 0.1f;
    float _minVertexDistance = 0.1f;
    bool _emitting = true;
    std::vector<Point> _points;
};

}  // namespace engine
