#pragma once
// Hosts a particle effect inside the UI's drawing order: the effect's renderer sorts just
// above its panel (by the widget's depth) and the widget itself covers its area with one
// quad of its colour.

#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Widget.h"

namespace og {

class UIEffectEmitterWidget final : public engine::Widget {
public:
    // Template settings: the effect's scale, its depth above the panel, its parts.
    engine::Vec3 scale() const { return _scale; }
    void SetScale(engine::Vec3 scale) { _scale = scale; }
    int effectDepth() const { return _depth; }
    void SetParticle(engine::ParticleSystem* system) { _particle = system; }
    void SetEffectObject(engine::SceneObject* effect) { _effectGO = effect; }
    engine::ParticleSystem* particle() const { return _particle.Get(); }
    engine::SceneObject* effectObject() const { return _effectGO.Get(); }
    engine::Panel* parentPanel() const { return _parentPanel.Get(); }

    // The effect's material; null without a particle system.
    engine::Material* material() const;
    bool materialRegistered() const { return m_bRegMaterial; }

    using engine::Widget::SetDepth;
    // Moves under `targetUiTf` (when given) at its origin and remembers panel and depth.
    void SetDepth(engine::Transform* targetUiTf, engine::Panel* parentPanel, int depth);
    // After 0.01 s registers the material, after 0.1 s more shows the effect.
    void PlayEffect();
    // Sorts the effect's renderer at the panel's depth plus the widget's, once.
    void RegisterEffectMaterial();

    void Fill(engine::DrawList& out, const engine::WidgetDraw& draw) const override;

private:
    engine::Routine PlayEffectRoutine();
    engine::Panel* DrawingPanel() const;

    engine::Vec3 _scale = engine::Vec3::One();
    int _depth = 1;
    engine::Ref<engine::Panel> _parentPanel;
    engine::Ref<engine::ParticleSystem> _particle;
    engine::Ref<engine::SceneObject> _effectGO;
    bool m_bRegMaterial = false;
};

}  // namespace og
