#pragma once
// Keeps a HUD widget at its distance from the top (or bottom) edge of what the main camera
// shows. The UI's virtual area is 9:16, letterboxed into the screen; when the camera shows
// more than that (a tall screen with an automatic aspect), the widget moves out by the
// difference instead of floating inside the play field.

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Rect.h"

namespace engine {
class UiRoot;
}

namespace og {

class ScreenEdgeAnchor final : public engine::Component {
public:
    enum class Edge { Top, Bottom };
    Edge edge = Edge::Top;

    // UI points between the virtual area's edge and the camera's, on that side; 0 when the
    // camera shows no more than the virtual area. Pixel rectangles from the bottom-left.
    static float Extra(Edge edge, const engine::Rect& virtualArea, const engine::Rect& cameraArea, float scale);

protected:
    void Awake() override;
    void LateUpdate() override;

private:
    // The root above, found once: looking it up is a cast per level per frame. A handle, as
    // the root may go first.
    engine::UiRoot* Root();

    engine::Vec3 _base;
    engine::Ref<engine::UiRoot> _root;
};

}  // namespace og
