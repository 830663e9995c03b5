/*
 * Computes a target aspect and shrinks the camera's viewport to it, once, in Awake. With the
 * automatic setting on, ChooseAutoAspect may first replace the configured aspect with one taken
 * from the screen size. The shrink is stored before the camera is looked up, so it can be read
 * even when the object has no camera.
 */
#include "effects/CameraResolution.h"

#include <nlohmann/json.hpp>

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/trace/Trace.h"
#include "util/MathFunc.h"

namespace og {

namespace {
// Reduced ratios with both terms above this are not taken as the target.
constexpr int kLargestAutoTerm = 10;
}  // namespace

float CameraResolution::GetScreenResolutionRatio() {
    const auto width = static_cast<float>(engine::Screen::width());
    const auto height = static_cast<float>(engine::Screen::height());
    return (height / (width * 0.0625f)) / 9.0f;
}

void CameraResolution::ChooseAutoAspect(int width, int height) {
    const int g = MathFunc::GCD(width, height);
    const int w = width / g;
    const int h = height / g;
    // One small term is enough: 1920 × 1080 divides by 120 to 16:9 and is taken, while 1170 × 2532
    // divides by 6 to 195:422 and is not.
    if (w <= kLargestAutoTerm || h <= kLargestAutoTerm) {
        SetAspect(static_cast<float>(w), static_cast<float>(h));
        return;
    }
    // No small exact ratio: a screen near square (or wider) falls back to 4:3 in its orientation.
    // nearbyint rounds half to even in the default rounding mode.
    const float tallness = static_cast<float>(height) / static_cast<float>(width);
    // Holds for ratios strictly between 0.5 and 1.5; outside them the configured aspect stays in
    // force.
    if (std::nearbyint(tallness) == 1.0f) {
        if (_widthAspect < _heightAspect)
            SetAspect(3.0f, 4.0f);
        else
            SetAspect(4.0f, 3.0f);
    }
}

void CameraResolution::Awake() {
    const int width = engine::Screen::width();
    const int height = engine::Screen::height();
    if (_auto) ChooseAutoAspect(width, height);

    const float a = static_cast<float>(width) / _widthAspect;
    const float b = static_cast<float>(height) / _heightAspect;
    float hh = 0.0f;
    float hw = 0.0f;
    // On a 1080 × 2400 screen with a 9:16 target, a is 120 and b is 150, so hh is (80 - 100) / 200
    // = -0.1 and _heightAdd is -0.2.
    if (b > a)
        hh = ((a / (b / 100.0f)) - 100.0f) / 200.0f;
    else
        hw = ((b / (a / 100.0f)) - 100.0f) / 200.0f;
    _heightAdd = 2.0f * hh;
    _widthAdd = 2.0f * hw;

    engine::Camera* camera = gameObject().GetComponent<engine::Camera>();
    if (!camera) {
        engine::Log::Warning("CameraResolution has no camera on " + gameObject().name(), this);
        return;
    }
    camera->SetAspect(_widthAspect / _heightAspect);
    const engine::Rect r = camera->rect();
    // The change is applied to the rect the camera already has, so a second run would shrink it
    // again.
    camera->SetRect({r.x + std::abs(hw), r.y + std::abs(hh), r.width + _widthAdd, r.height + _heightAdd});
    TraceFit(width, height, camera->rect());
}

void CameraResolution::TraceFit(int width, int height, const engine::Rect& viewport) const {
    engine::Trace::Emit("camera_fit", {{"screen", {width, height}},
                                       {"aspect", {_widthAspect, _heightAspect}},
                                       {"widthAdd", _widthAdd},
                                       {"heightAdd", _heightAdd},
                                       {"rect", {viewport.x, viewport.y, viewport.width, viewport.height}}});
}

}  // namespace og
