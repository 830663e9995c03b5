#pragma once
// A hit-point bar that floats over a world object: it moves itself under the UI camera at
// its first frame and then follows the owner, half a unit above it.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Label.h"
#include "engine/ui/Slider.h"

namespace og {

class UiRootCtrl;

class BattleHpUi : public engine::Component {
public:
    static constexpr float kRaise = 0.5f;  // world units above the owner

    // Places the bar over the owner; nothing without one.
    void UpdatePos();
    // Destroys the bar's object.
    void DestroyUi();

    // Whoever creates the bar sets what it follows and shows.
    void SetOwner(engine::Transform* ownerTf) { _ownerTf = ownerTf ? &ownerTf->gameObject() : nullptr; }
    void SetWidgets(engine::Label* hpLb, engine::Slider* hpSl) {
        _hpLb = hpLb;
        _hpSl = hpSl;
    }
    void SetForegroundColors(std::vector<engine::Color> colors) { _hpForegroundColors = std::move(colors); }

protected:
    void Start() override;
    void Update() override { UpdatePos(); }

private:
    // The game scene's UI root, found once (finding it is a cast); a handle, as the root may
    // go first.
    const UiRootCtrl* GameRoot();

    engine::Ref<engine::Label> _hpLb;
    engine::Ref<engine::Slider> _hpSl;
    std::vector<engine::Color> _hpForegroundColors;
    // The followed object; a handle, so a destroyed owner reads as none.
    engine::Ref<engine::SceneObject> _ownerTf;
    engine::Ref<const UiRootCtrl> _gameRoot;
};

}  // namespace og
