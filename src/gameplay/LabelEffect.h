#pragma once
// A floating label over a world object (damage numbers, gold): shown by its pool, it
// follows the object while its position tween plays, then hides and goes back to the pool.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Label.h"
#include "engine/ui/TweenVector.h"
#include "engine/ui/UiCamera.h"

namespace og {

class LabelEffectMgr;

class LabelEffect : public engine::Component {
public:
    // Template settings: the text widget and the tween that carries it.
    void SetParts(engine::Label* damageLabel, engine::TweenPosition* twPos);
    engine::Label* label() const { return _damageLabel.Get(); }
    engine::TweenPosition* tween() const { return _twPos.Get(); }
    // The camera it is placed under and takes UI points from; its pool sets it before the
    // label wakes.
    void SetUiCamera(engine::UiCamera* uiCamera) { _uiCamera = uiCamera; }

    // The template name it came from; its pool list.
    const std::string& pfName() const { return _pfName; }
    void SetPfName(std::string name) { _pfName = std::move(name); }
    // The world object followed; null when none.
    engine::Transform* ownerTf() const;

    // Shows the label with `damage` in `color` over `ownerTransform` and restarts its tween.
    void SetEffect(LabelEffectMgr& owner, engine::Transform* ownerTransform, const std::string& damage,
                   engine::Color color);
    // Sets the shown text and colour.
    virtual void SetLabel(const std::string& value, engine::Color color);
    // The tween finished: stop following, hide, and go back to the pool.
    void EndPos();

protected:
    // Once, after the label has placed itself in the UI.
    virtual void OnAwake() {}
    // Each frame while following, and once when shown: places the label.
    virtual void OnUpdate();

    void Awake() override;
    void Update() override;

    const engine::UiCamera* uiCamera() const { return _uiCamera.Get(); }

private:
    engine::Ref<engine::Label> _damageLabel;
    engine::Ref<engine::TweenPosition> _twPos;
    std::string _pfName;
    engine::Ref<engine::SceneObject> _ownerTf;
    bool _following = false;
    LabelEffectMgr* _owner = nullptr;
    engine::Ref<engine::UiCamera> _uiCamera;
};

}  // namespace og
