#pragma once
// An orthographic camera looking along +z at the play field. It shows a box of
// 2 × orthographicSize world units high and aspect times that wide, centred on its
// position, in the part of the screen its viewport rectangle covers.
//
// Coordinates: viewport points run from (0, 0) at the bottom-left of the camera's
// rectangle to (1, 1) at its top-right; screen points are pixels from the screen's
// bottom-left corner. z is kept as the distance in front of the camera.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Rect.h"

namespace engine {

class Camera final : public Component {
public:
    // The tag that makes a camera the main one.
    static constexpr const char* kMainCameraTag = "MainCamera";

    // Half the view height in world units. Throws std::invalid_argument unless positive.
    float orthographicSize() const { return _orthographicSize; }
    void SetOrthographicSize(float size);

    // Width over height of the view: set explicitly, or else the pixel rectangle's.
    float aspect() const;
    // Throws std::invalid_argument unless positive.
    void SetAspect(float aspect);
    // Back to following the pixel rectangle.
    void ResetAspect() { _aspect = 0.0f; }

    // The viewport rectangle in screen fractions; (0, 0, 1, 1) is the whole screen.
    Rect rect() const { return _rect; }
    void SetRect(Rect rect) { _rect = rect; }
    // The viewport rectangle in pixels of the current screen.
    Rect pixelRect() const;

    // Drawing order among cameras: lower depth draws first.
    float depth() const { return _depth; }
    void SetDepth(float depth) { _depth = depth; }

    Vec3 WorldToViewportPoint(Vec3 world) const;
    Vec3 ViewportToWorldPoint(Vec3 viewport) const;
    Vec3 WorldToScreenPoint(Vec3 world) const;
    Vec3 ScreenToWorldPoint(Vec3 screen) const;
    Vec3 ViewportToScreenPoint(Vec3 viewport) const;
    Vec3 ScreenToViewportPoint(Vec3 screen) const;

    // The first active and enabled camera tagged "MainCamera", or null. Cost: a walk over
    // the live cameras.
    static Camera* main();
    // Every active and enabled camera, in the order they became so.
    static const std::vector<Camera*>& allCameras();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    float _orthographicSize = 5.0f;
    float _aspect = 0.0f;  // 0: follow the pixel rectangle
    Rect _rect{0, 0, 1, 1};
    float _depth = 0.0f;
};

}  // namespace engine
