#include "effects/AutoFadeUi.h"

#include "effects/FadeProgress.h"
#include "engine/core/Time.h"

namespace og {

namespace {
// What a fade without alpha shows while it covers: almost nothing, but still drawn.
constexpr float kHiddenCoverAlpha = 0.01f;
}  // namespace

void AutoFadeUi::StartFade(bool fadingAlpha, float fadeOutTime, float fadeInTime, VoidCallback fadeInEndCb,
                           VoidCallback fadeOutEndCb) {
    if (_fading) return;
    Fade(fadingAlpha, fadeOutTime, fadeInTime, {0, 0, 0, 1}, std::move(fadeInEndCb), std::move(fadeOutEndCb));
}

void AutoFadeUi::Fade(bool fadingAlpha, float fadeOutTime, float fadeInTime, engine::Color /*aColor*/,
                      VoidCallback fadeInEndCb, VoidCallback fadeOutEndCb) {
    _fadeInEndCb = std::move(fadeInEndCb);
    _fadeOutEndCb = std::move(fadeOutEndCb);
    _fading = true;
    _fadingAlpha = fadingAlpha;
    TraceFadePhase("out");
    StartRoutine(FadeRoutine(fadeOutTime, fadeInTime));
}

void AutoFadeUi::OnDisable() {
    // Disabling stopped the routine; a fade left marked as running would drop every later one.
    _fading = false;
}

void AutoFadeUi::DrawQuad(engine::Color /*aColor*/, float aAlpha) {
    if (engine::UiSprite* sprite = _fadeSp.Get()) sprite->SetAlpha(aAlpha);
    if (engine::Widget* title = _title.Get()) title->SetAlpha(_titleShown ? aAlpha : 0.0f);
}

engine::Routine AutoFadeUi::FadeRoutine(float fadeOutTime, float fadeInTime) {
    FadeProgress progress;
    co_await engine::EndOfFrame{};
    for (;;) {
        const bool covered = progress.Cover(engine::Time::deltaTime(), fadeOutTime);
        DrawQuad({0, 0, 0, 1}, _fadingAlpha ? progress.t : kHiddenCoverAlpha);
        if (covered) break;
        co_await engine::EndOfFrame{};
    }
    TraceFadePhase("in");
    // Moved out first: a callback may start the next fade, which replaces these.
    if (VoidCallback cb = std::move(_fadeInEndCb)) cb();
    while (progress.t > 0.0f) {
        co_await engine::EndOfFrame{};
        const bool clear = progress.Uncover(engine::Time::deltaTime(), fadeInTime);
        DrawQuad({0, 0, 0, 1}, _fadingAlpha || clear ? progress.t : kHiddenCoverAlpha);
    }
    _fading = false;
    _titleShown = false;
    TraceFadePhase("done");
    if (VoidCallback cb = std::move(_fadeOutEndCb)) cb();
}

}  // namespace og
