#pragma once
// What the game root needs of its fade overlay: a two-phase fade (cover, then clear) that is
// refused while another runs, and an instant full cover before the scene is left.

#include "core/Callbacks.h"
#include "engine/core/Component.h"

namespace og {

class IFadeUi : public engine::Component {
public:
    // Covers the screen in `fadeOutTime` seconds (`coveredCb` then runs) and clears it in
    // `fadeInTime` (`clearedCb`). With `fadingAlpha` false the cover stays nearly transparent.
    // Returns false, calling nothing, while another fade runs.
    virtual bool StartFade(bool fadingAlpha, float fadeOutTime, float fadeInTime, VoidCallback coveredCb,
                           VoidCallback clearedCb) = 0;
    // Fully opaque at once.
    virtual void FadeActive() = 0;
};

}  // namespace og
