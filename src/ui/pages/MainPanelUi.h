#pragma once
// Base of a game-scene page: its object is shown while the page is open.

#include "base/GamePageType.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"
#include "gameplay/PlayContext.h"

namespace og {

class GameUiCtrl;

class MainPanelUi : public engine::Component {
public:
    void Init(GameUiCtrl& uiCtrl) { _owner = &uiCtrl; }
    // The context of the root that set the page up; before, the game manager's.
    const PlayContext& context() const;
    // Subscribes, shows and refreshes; nothing when already open.
    virtual void OpenUi();
    // `activeMenu` is the page opening instead. Nothing when already closed.
    virtual void CloseUi(GamePageType activeMenu);
    virtual void RegisterEventListener() {}
    virtual void UnregisterEventListener() {}
    // Redraws from the player's records.
    virtual void Refresh() {}
    virtual void OnSelectItem(engine::SceneObject& /*item*/) {}
    virtual void OnSelectItem(int /*id*/) {}

    bool opened() const { return _opened; }
    // The object shown and hidden; the page's own object unless the template sets another.
    engine::SceneObject& pageObject() const { return _go ? *_go.Get() : gameObject(); }
    void SetPageObject(engine::SceneObject& go) { _go = &go; }

protected:
    engine::Ref<engine::SceneObject> _go;
    GameUiCtrl* _owner = nullptr;
    bool _opened = false;
};

}  // namespace og
