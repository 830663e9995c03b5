/*
 * Covers the screen with a colour and then uncovers it, through one object that is created on
 * first use and kept across scene loads. StartFade hands the request to that object, whose routine
 * draws a quad at the end of each frame. The running flag is shared by both and lets one fade run
 * at a time.
 */
#include "effects/AutoFade.h"

#include "effects/FadeProgress.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/ImmediateDraw.h"
#include "engine/runtime/Runtime.h"

namespace og {

AutoFade* AutoFade::Instance() {
    if (AutoFade* fade = m_Instance.Get()) return fade;
    engine::Runtime* runtime = engine::Runtime::Current();
    if (!runtime) return nullptr;
    runtime->CreateObject("AutoFade").AddComponent<AutoFade>();
    // Read back from m_Instance, which Awake sets on the new component.
    return m_Instance.Get();
}

bool AutoFade::Fading() {
    // Asking is enough to create the object when there is none yet.
    const AutoFade* fade = Instance();
    return fade && fade->m_Fading;
}

void AutoFade::StartFade(float aFadeOutTime, float aFadeInTime, engine::Color aColor, VoidCallback fadeInEndCb,
                         VoidCallback fadeOutEndCb) {
    // A request made during a fade is dropped whole: its callbacks are not stored and will not
    // run.
    if (Fading()) return;
    if (AutoFade* fade = Instance())
        fade->Fade(aFadeOutTime, aFadeInTime, aColor, std::move(fadeInEndCb), std::move(fadeOutEndCb));
}

void AutoFade::Awake() {
    runtime().DontDestroyOnLoad(gameObject());
    m_Instance = this;
    // The plain alpha-blended UI look: the immediate quad needs nothing more of its material.
    mat = std::make_unique<engine::Material>();
}

void AutoFade::OnDisable() {
    // Disabling stopped the routine; a fade left marked as running would drop every later one.
    m_Fading = false;
}

void AutoFade::OnDestroy() {
    // A newer component may have taken the slot in its own Awake, and the old one must not clear
    // it.
    if (m_Instance.Get() == this) m_Instance.Reset();
}

void AutoFade::Fade(float aFadeOutTime, float aFadeInTime, engine::Color aColor, VoidCallback fadeInEndCb,
                    VoidCallback fadeOutEndCb) {
    m_fadeInEndCb = std::move(fadeInEndCb);
    m_fadeOutEndCb = std::move(fadeOutEndCb);
    // Set before the routine starts, so a further StartFade is turned away from here on.
    m_Fading = true;
    TraceFadePhase("out");
    StartRoutine(FadeRoutine(aFadeOutTime, aFadeInTime, aColor));
}

void AutoFade::DrawQuad(engine::Color aColor, float aAlpha) {
    if (!mat) {
        engine::Log::Error("Please Assign a material on the inspector", this);
        return;
    }
    engine::ImmediateDraw::FullScreenQuad({aColor.r, aColor.g, aColor.b, aAlpha});
}

engine::Routine AutoFade::FadeRoutine(float fadeOutTime, float fadeInTime, engine::Color color) {
    FadeProgress progress;
    co_await engine::EndOfFrame{};
    for (;;) {
        const bool covered = progress.Cover(engine::Time::deltaTime(), fadeOutTime);
        // Drawn before the loop is left, so the last, covering step also reaches the screen.
        DrawQuad(color, progress.t);
        if (covered) break;
        co_await engine::EndOfFrame{};
    }
    TraceFadePhase("in");
    // Moved out first: a callback may start the next fade, which replaces these.
    if (VoidCallback cb = std::move(m_fadeInEndCb)) cb();
    while (progress.t > 0.0f) {
        co_await engine::EndOfFrame{};
        progress.Uncover(engine::Time::deltaTime(), fadeInTime);
        DrawQuad(color, progress.t);
    }
    // Cleared before the last callback, so that a StartFade made inside it is accepted.
    m_Fading = false;
    TraceFadePhase("done");
    if (VoidCallback cb = std::move(m_fadeOutEndCb)) cb();
}

}  // namespace og
