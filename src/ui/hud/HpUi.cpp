/*
 * Lights a heart whose number is within the hit points left: with 2, heart 3 is dark.
 */
#include "ui/hud/HpUi.h"

namespace og {

void HpUi::SetInfo(MainPanelUi& /*owner*/, int currValue, int maxValue) {
    if (engine::SceneObject* hp = _hpSp.Get()) hp->SetActive(maxValue >= currValue);
}

bool HpUi::filled() const {
    const engine::SceneObject* hp = _hpSp.Get();
    return hp && hp->activeSelf();
}

}  // namespace og
