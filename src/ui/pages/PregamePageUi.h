#pragma once
// A page of the pre-game UI; hidden until entered.

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"

namespace og {

class PreGameUiCtrl;

class PregamePageUi : public engine::Component {
public:
    enum class PageUiType { InvalidPageUiType = -1, LoginPageUi = 0, LobbyPageUi = 1, CollectionPageUi = 2 };

    virtual void Init(PreGameUiCtrl& owner) {
        _owner = &owner;
        gameObject().SetActive(false);
    }
    virtual void EnterPage() { gameObject().SetActive(true); }
    virtual void LeavePage() { gameObject().SetActive(false); }
    // Per-frame work while this page is current.
    virtual void UpdateCustom() {}
    virtual void OnSelectItem(int /*value*/) {}
    virtual PageUiType GetPageUiType() const { return PageUiType::InvalidPageUiType; }

protected:
    PreGameUiCtrl* _owner = nullptr;
};

// The only pre-game page: hands over to the game scene at once.
class LoginPageUi final : public PregamePageUi {
public:
    PageUiType GetPageUiType() const override { return PageUiType::LoginPageUi; }
    void EnterPage() override;
    void FinishLoad();
};

}  // namespace og
