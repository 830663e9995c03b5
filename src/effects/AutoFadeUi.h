#pragma once
// The game scene's fade overlay: a screen-filling sprite above the pages whose alpha
// covers the screen, calls back at full cover, and uncovers it again.

#include "base/Callbacks.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/ui/UiSprite.h"

namespace og {

class AutoFadeUi final : public engine::Component {
public:
    // The overlay the fade animates; set by the UI template.
    void SetFadeSprite(engine::UiSprite* sprite) { _fadeSp = sprite; }
    engine::UiSprite* fadeSprite() const { return _fadeSp.Get(); }
    // A picture drawn over the overlay during one fade (the game's title as the game scene
    // opens): it fades with the overlay and is hidden once that fade is done.
    void SetTitle(engine::Widget* title) { _title = title; }
    void ShowTitleThisFade() { _titleShown = true; }

    // Covers the screen in black over fadeOutTime seconds, calls fadeInEndCb, uncovers it over
    // fadeInTime seconds and calls fadeOutEndCb. With fadingAlpha false the overlay stays at
    // alpha 0.01 while the same timing and callbacks run. Dropped, callbacks and all, while a
    // fade runs.
    void StartFade(bool fadingAlpha, float fadeOutTime, float fadeInTime, VoidCallback fadeInEndCb,
                   VoidCallback fadeOutEndCb);
    // Starts a fade without looking whether one runs; the colour is not used (always black).
    void Fade(bool fadingAlpha, float fadeOutTime, float fadeInTime, engine::Color aColor, VoidCallback fadeInEndCb,
              VoidCallback fadeOutEndCb);
    // Fully opaque at once; a running fade overwrites it at its next step.
    void FadeActive() { DrawQuad({0, 0, 0, 1}, 1.0f); }
    // Sets the overlay's alpha; the colour is not used.
    void DrawQuad(engine::Color aColor, float aAlpha);
    bool Fading() const { return _fading; }

protected:
    void OnDisable() override;

private:
    engine::Routine FadeRoutine(float fadeOutTime, float fadeInTime);

    engine::Ref<engine::UiSprite> _fadeSp;
    engine::Ref<engine::Widget> _title;
    bool _titleShown = false;
    VoidCallback _fadeInEndCb;
    VoidCallback _fadeOutEndCb;
    bool _fading = false;
    bool _fadingAlpha = false;
};

}  // namespace og
