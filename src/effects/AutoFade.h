#pragma once
// A self-contained fade: a coloured quad over the whole finished frame, drawn through the
// engine's immediate drawing. It makes its own persistent object on first use.

#include <memory>

#include "base/Callbacks.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/render/Material.h"

namespace og {

class AutoFade final : public engine::Component {
public:
    // The instance; when none lives, a persistent object "AutoFade" is made for it.
    static AutoFade* Instance();
    // Whether the instance runs a fade (making the instance when there is none).
    static bool Fading();
    // Covers the screen in aColor over aFadeOutTime seconds, calls fadeInEndCb, uncovers it
    // over aFadeInTime seconds and calls fadeOutEndCb. Dropped, callbacks and all, while a
    // fade runs.
    static void StartFade(float aFadeOutTime, float aFadeInTime, engine::Color aColor, VoidCallback fadeInEndCb,
                          VoidCallback fadeOutEndCb);

    // Starts a fade on this instance without looking whether one runs.
    void Fade(float aFadeOutTime, float aFadeInTime, engine::Color aColor, VoidCallback fadeInEndCb,
              VoidCallback fadeOutEndCb);
    // Draws the quad once, this frame, in aColor's red, green and blue with aAlpha.
    void DrawQuad(engine::Color aColor, float aAlpha);

    // The material the quad is drawn with; made at creation, null when taken away.
    const engine::Material* material() const { return mat.get(); }
    void SetMaterial(std::unique_ptr<engine::Material> material) { mat = std::move(material); }

protected:
    void Awake() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    engine::Routine FadeRoutine(float fadeOutTime, float fadeInTime, engine::Color color);

    static inline engine::Ref<AutoFade> m_Instance;
    std::unique_ptr<engine::Material> mat;
    VoidCallback m_fadeInEndCb;
    VoidCallback m_fadeOutEndCb;
    bool m_Fading = false;
};

}  // namespace og
