#pragma once
// Fits the main camera to the screen once, when its object is created: the camera takes the
// target aspect and its viewport shrinks along one axis, centred, leaving bars on two sides.
// The shrink is published as WidthAdd and HeightAdd for placing UI over world objects.

#include "engine/core/Component.h"
#include "engine/render/Rect.h"

namespace og {

// A scene's settings for the fitting of its camera.
struct CameraFit {
    bool autoAspect = false;
    float widthAspect = 16.0f;
    float heightAspect = 9.0f;
};

class CameraResolution final : public engine::Component {
public:
    // Scene settings, read at creation.
    bool autoAspect() const { return _auto; }
    void SetAutoAspect(bool on) { _auto = on; }
    float widthAspect() const { return _widthAspect; }
    float heightAspect() const { return _heightAspect; }
    void SetAspect(float widthAspect, float heightAspect) {
        _widthAspect = widthAspect;
        _heightAspect = heightAspect;
    }
    void Configure(const CameraFit& fit) {
        _auto = fit.autoAspect;
        SetAspect(fit.widthAspect, fit.heightAspect);
    }

    // Change of the viewport's height and width, as fractions of the screen: 0 or negative.
    float HeightAdd() const { return _heightAdd; }
    void SetHeightAdd(float value) { _heightAdd = value; }
    float WidthAdd() const { return _widthAdd; }
    void SetWidthAdd(float value) { _widthAdd = value; }

    // The screen's height-to-width ratio relative to 9:16; 1 for 1920 × 1080.
    static float GetScreenResolutionRatio();

protected:
    // The fitting; traced as "camera_fit".
    void Awake() override;

private:
    void ChooseAutoAspect(int width, int height);
    void TraceFit(int width, int height, const engine::Rect& viewport) const;

    bool _auto = false;
    float _widthAspect = 16.0f;
    float _heightAspect = 9.0f;
    float _heightAdd = 0.0f;
    float _widthAdd = 0.0f;
};

}  // namespace og
