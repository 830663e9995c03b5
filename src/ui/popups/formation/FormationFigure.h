#pragma once
// The animated figure a formation slot or row shows at its anchor. The widget owns it:
// showing another, or dropping it, destroys the one shown.

#include "engine/core/Object.h"

namespace engine {
class SceneObject;
class Transform;
}  // namespace engine

namespace og {

class FormationFigure {
public:
    void Show(engine::SceneObject& figure, engine::Transform& anchor);
    void Destroy();
    engine::SceneObject* Get() const { return _spineUiObj.Get(); }

private:
    engine::Ref<engine::SceneObject> _spineUiObj;
};

}  // namespace og
