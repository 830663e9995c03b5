/*
 * Places a particle effect in the UI's depth order and shows it after a short delay. SetDepth
 * stores the panel and depth, PlayEffect starts a routine that first sorts the renderer by them
 * and then activates the effect object. The particle system, effect and panel are weakly held and
 * looked up at each use, so any of them may be gone by then.
 */
#include "effects/UIEffectEmitterWidget.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/DrawList.h"

namespace og {

namespace {
constexpr float kRegisterDelay = 0.01f;
constexpr float kShowDelay = 0.1f;
}  // namespace

engine::Material* UIEffectEmitterWidget::material() const {
    engine::ParticleSystem* system = _particle.Get();
    return system ? &system->material() : nullptr;
}

void UIEffectEmitterWidget::SetDepth(engine::Transform* targetUiTf, engine::Panel* parentPanel, int depth) {
    if (targetUiTf) {
        transform().SetParent(targetUiTf, false);
        transform().SetLocalPosition({});
    }
    _parentPanel = parentPanel;
    _depth = depth;
}

// The panel given to SetDepth wins; without one, or once it is destroyed, the widget's own panel
// serves.
engine::Panel* UIEffectEmitterWidget::DrawingPanel() const {
    if (engine::Panel* set = _parentPanel.Get()) return set;
    return panel();
}

void UIEffectEmitterWidget::RegisterEffectMaterial() {
    engine::ParticleSystem* system = _particle.Get();
    // The flag is set only after a particle system was found, so an earlier call without one does
    // not use up the single registration. A later SetDepth does not re-sort the effect.
    if (m_bRegMaterial || !system) return;
    const engine::Panel* host = DrawingPanel();
    // A panel at depth 20 with the default effect depth of 1 gives order 21.
    system->SetSortingOrder((host ? host->depth() : 0) + _depth);
    m_bRegMaterial = true;
}

void UIEffectEmitterWidget::PlayEffect() { StartRoutine(PlayEffectRoutine()); }

// Sorting comes before activation so that the effect does not first appear at the wrong depth.
engine::Routine UIEffectEmitterWidget::PlayEffectRoutine() {
    co_await engine::WaitSeconds{kRegisterDelay};
    RegisterEffectMaterial();
    co_await engine::WaitSeconds{kShowDelay};
    if (engine::SceneObject* effect = _effectGO.Get()) effect->SetActive(true);
}

void UIEffectEmitterWidget::Fill(engine::DrawList& out, const engine::WidgetDraw& draw) const {
    // Whole texture: texture coordinates (0, 0) to (1, 1), all corners in the final colour.
    engine::DrawItem& item = out.Add();
    Describe(item, draw);
}

}  // namespace og
