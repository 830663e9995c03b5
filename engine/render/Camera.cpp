/*
 * Converts points between world, viewport and screen space, and keeps a process-wide list of the
 * enabled cameras. The viewport is the middle step: world and screen conversions are each composed
 * of two conversions through it. The visible box and the pixel rectangle are worked out anew on
 * each call, so a screen resize or a moved transform shows up at once.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/core/SceneObject.h"
#include "engine/render/Screen.h"

namespace engine {

namespace {
std::vector<Camera*>& LiveCameras() {
    static std::vector<Camera*> cameras;
    return cameras;
}

// Also turns down NaN and infinity, which would spread through every conversion.
bool Positive(float value) { return std::isfinite(value) && value > 0.0f; }
}  // namespace

void Camera::SetOrthographicSize(float size) {
    if (!Positive(size)) throw std::invalid_argument("camera orthographic size must be positive");
    _orthographicSize = size;
}

float Camera::aspect() const {
    if (_aspect > 0.0f) return _aspect;
    const Rect pixels = pixelRect();
    // A rectangle without height, as with an empty screen, falls back to a square view instead of
    // dividing by zero.
    return pixels.height > 0.0f ? pixels.width / pixels.height : 1.0f;
}

void Camera::SetAspect(float aspect) {
    if (!Positive(aspect)) throw std::invalid_argument("camera aspect must be positive");
    _aspect = aspect;
}

Rect Camera::pixelRect() const {
    const auto w = static_cast<float>(Screen::width());
    const auto h = static_cast<float>(Screen::height());
    return {_rect.x * w, _rect.y * h, _rect.width * w, _rect.height * h};
}

Vec3 Camera::WorldToViewportPoint(Vec3 world) const {
    const Transform& t = transform();
    // Undoing the position and then the rotation gives camera-local units; the transform's scale
    // plays no part. With size 5 and aspect 2 the view is 20 wide, so a point 5 to the right lands
    // at 5 / 20 + 0.5 = 0.75.
    const Vec3 local = t.rotation().Inverse() * (world - t.position());
    const float height = 2.0f * _orthographicSize;
    const float width = height * aspect();
    return {local.x / width + 0.5f, local.y / height + 0.5f, local.z};
}

Vec3 Camera::ViewportToWorldPoint(Vec3 viewport) const {
    const Transform& t = transform();
    const float height = 2.0f * _orthographicSize;
    const float width = height * aspect();
    const Vec3 local{(viewport.x - 0.5f) * width, (viewport.y - 0.5f) * height, viewport.z};
    return t.position() + t.rotation() * local;
}

Vec3 Camera::ViewportToScreenPoint(Vec3 viewport) const {
    const Rect pixels = pixelRect();
    return {pixels.x + viewport.x * pixels.width, pixels.y + viewport.y * pixels.height, viewport.z};
}

Vec3 Camera::ScreenToViewportPoint(Vec3 screen) const {
    const Rect pixels = pixelRect();
    // An empty rectangle divides by 1, so the result stays finite.
    const float w = pixels.width != 0.0f ? pixels.width : 1.0f;
    const float h = pixels.height != 0.0f ? pixels.height : 1.0f;
    return {(screen.x - pixels.x) / w, (screen.y - pixels.y) / h, screen.z};
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const { return ViewportToScreenPoint(WorldToViewportPoint(world)); }

Vec3 Camera::ScreenToWorldPoint(Vec3 screen) const { return ViewportToWorldPoint(ScreenToViewportPoint(screen)); }

Camera* Camera::main() {
    // The list is in order of enabling, so a tagged camera that is disabled and enabled again goes
    // behind the other tagged ones.
    for (Camera* camera : LiveCameras())
        if (camera->gameObject().CompareTag(kMainCameraTag)) return camera;
    return nullptr;
}

// This is the live list itself, not a copy: enabling or disabling a camera while walking it
// invalidates iterators.
const std::vector<Camera*>& Camera::allCameras() { return LiveCameras(); }

void Camera::OnEnable() { LiveCameras().push_back(this); }

void Camera::OnDisable() { std::erase(LiveCameras(), this); }

}  // namespace engine
