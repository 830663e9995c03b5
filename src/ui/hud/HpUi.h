#pragma once
// One heart of the stage HUD: the filled image shows while that hit point is left.

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"

namespace og {

class MainPanelUi;

class HpUi final : public engine::Component {
public:
    // Heart number `currValue` (from 1) of a planet with `maxValue` hit points left: filled
    // when maxValue >= currValue. `owner` is not used.
    void SetInfo(MainPanelUi& owner, int currValue, int maxValue);

    bool filled() const;
    // Set by the template.
    void SetHpSprite(engine::SceneObject& hpSp) { _hpSp = &hpSp; }

private:
    engine::Ref<engine::SceneObject> _hpSp;
};

}  // namespace og
