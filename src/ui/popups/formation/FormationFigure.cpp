/*
 * Keeps at most one figure, parented to an anchor and destroyed when replaced or dropped.
 */
#include "ui/popups/formation/FormationFigure.h"

#include "engine/core/SceneObject.h"
#include "engine/runtime/Runtime.h"

namespace og {

void FormationFigure::Show(engine::SceneObject& figure, engine::Transform& anchor) {
    // Without this check, showing the held figure again would destroy it before attaching it.
    if (&figure == Get()) return;
    Destroy();
    figure.transform().SetParent(&anchor, false);
    figure.transform().SetLocalPosition({});
    _spineUiObj = &figure;
}

void FormationFigure::Destroy() {
    if (engine::SceneObject* figure = Get()) figure->runtime().Destroy(*figure);
    _spineUiObj.Reset();
}

}  // namespace og
