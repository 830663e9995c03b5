#pragma once
// A floating hit-point bar with room for buff icons and their labels; it draws what its
// creator puts there and has no behaviour of its own.

#include <vector>

#include "engine/core/Object.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiSprite.h"
#include "ui/hud/BattleHpUi.h"

namespace og {

class BattleHpWithBuffUi final : public BattleHpUi {
public:
    void SetBuffWidgets(std::vector<engine::Ref<engine::UiSprite>> buffSps,
                        std::vector<engine::Ref<engine::Label>> buffLbs) {
        _buffSps = std::move(buffSps);
        _buffLbs = std::move(buffLbs);
    }

private:
    std::vector<engine::Ref<engine::UiSprite>> _buffSps;
    std::vector<engine::Ref<engine::Label>> _buffLbs;
};

}  // namespace og
