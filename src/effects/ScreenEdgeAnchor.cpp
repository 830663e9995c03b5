/*
 * Moves a widget outwards from the position it had in Awake. LateUpdate works out the offset
 * afresh from that stored position each frame, so it never accumulates and follows changes of the
 * camera or the UI scale. Without a main camera or a root the widget stays where it is.
 */
#include "effects/ScreenEdgeAnchor.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/UiCamera.h"
#include "engine/ui/UiRoot.h"

namespace og {

namespace {
engine::UiRoot* RootOf(engine::Transform& t) {
    for (engine::Transform* at = &t; at; at = at->parent())
        if (auto* root = at->gameObject().GetComponent<engine::UiRoot>()) return root;
    return nullptr;
}
}  // namespace

float ScreenEdgeAnchor::Extra(Edge edge, const engine::Rect& virtualArea, const engine::Rect& cameraArea, float scale) {
    if (scale <= 0.0f) return 0.0f;
    // With a camera area from 0 to 2400, a virtual area from 240 to 2160 and a scale of 1.5,
    // either edge gives 240 pixels, or 160 points.
    const float pixels = edge == Edge::Top ? (cameraArea.y + cameraArea.height) - (virtualArea.y + virtualArea.height)
                                           : virtualArea.y - cameraArea.y;
    return std::max(0.0f, pixels / scale);
}

void ScreenEdgeAnchor::Awake() { _base = transform().localPosition(); }

engine::UiRoot* ScreenEdgeAnchor::Root() {
    if (!_root) _root = RootOf(transform());
    return _root.Get();
}

void ScreenEdgeAnchor::LateUpdate() {
    const engine::Camera* camera = engine::Camera::main();
    engine::UiRoot* root = Root();
    if (!camera || !root) return;
    const engine::UiCamera& ui = root->camera();
    const float extra = Extra(edge, ui.virtualAreaOnScreen(), camera->pixelRect(), ui.scale());
    transform().SetLocalPosition({_base.x, _base.y + (edge == Edge::Top ? extra : -extra), _base.z});
}

}  // namespace og
