#pragma once
// One row of the shop's list: a ship or a planet with its icon and price, and a buy button,
// a select button or the equipped mark depending on what the player owns and flies with.

#include <memory>
#include <string>
#include <string_view>

#include "data/ResData.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiSprite.h"

namespace engine {
class Runtime;
}

namespace og {

class GameInfo;
class Popup;

class StoreSelectListUi final : public engine::Component {
public:
    // The row's template (StoreInfoPopupLayout::kRowPath): the highlight, the icon, and the buy
    // and select buttons over the equipped mark. Defined with the popup's layout.
    static engine::SceneObject& Build(engine::Runtime& rt);

    // Shows item `id` of the kind at position `listIdx` of the owner's list, which gets the
    // row's clicks.
    void SetInfo(Popup* owner, int listIdx, std::string id, Res::LoaderType loaderType);
    // Redraws from the player's records: icon, price, ownership and the buttons.
    void Refresh();
    // The highlight is on exactly while this row's item is the equipped one.
    void SetActiveHighlight();
    // The ship or planet record of the row's id; null when its table lacks it.
    std::shared_ptr<const Res::Data> GetResData() const;

    // Equips through the owner, unless the item is already equipped (then not even a sound).
    void OnClickSelectBt();
    // Buys through the owner.
    void OnClickBuyBt();

    int ListIdx() const { return _listIdx; }
    void SetListIdx(int listIdx) { _listIdx = listIdx; }
    const std::string& id() const { return _id; }
    bool exist() const { return _exist; }

private:
    struct Shown {
        int resIdx = 0;
        std::string_view iconSpName;  // in the table's record
        int price = 0;
        engine::Color color = engine::Color::White();
    };
    // The table values of the row's item; false, with an error line, for an unknown id.
    bool Lookup(Shown& shown) const;
    bool IsEquipped(int resIdx) const;
    // The player's records, from the popup's context (the manager's before it has a popup).
    const GameInfo* Records() const;

    engine::Ref<engine::Label> _buyLb;
    engine::Ref<engine::Label> _selectBtLb;
    engine::Ref<engine::UiSprite> _iconSp;
    engine::Ref<engine::SceneObject> _selectedSp;
    engine::Ref<engine::SceneObject> _selectBt;
    engine::Ref<engine::SceneObject> _selectedUi;
    engine::Ref<engine::Button> _buyBt;
    bool _exist = false;
    int _listIdx = 0;
    Res::LoaderType _loaderType = Res::LoaderType::kShipLoader;
    std::string _id;
    engine::Ref<Popup> _owner;
};

}  // namespace og
