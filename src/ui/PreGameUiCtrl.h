#pragma once
// The pre-game scene's UI root: enters the login page on its first frame.

#include <map>

#include "engine/core/Object.h"
#include "ui/IUiCtrl.h"
#include "ui/PregamePageUi.h"

namespace og {

class PreGameUiCtrl final : public UiRootCtrl {
public:
    using PageUiType = PregamePageUi::PageUiType;

    // Enters the first pre-game page.
    void MoveNextPageUi() { MoveNextPageUi(PageUiType::LoginPageUi); }
    // Leaves the current page (if any) and enters `next`; no page when it isn't held.
    void MoveNextPageUi(PageUiType next);
    void GoToInGame(bool newGame);

    // Filled by the template.
    void AddPage(PageUiType type, PregamePageUi& page) { _pregamePageDict[type] = &page; }
    PregamePageUi* currentPage() const { return _curActivePageUi.Get(); }

protected:
    void Start() override;
    void Update() override;

private:
    std::map<PageUiType, engine::Ref<PregamePageUi>> _pregamePageDict;
    engine::Ref<PregamePageUi> _curActivePageUi;
};

// The game scene's UI root.
class GameUiCtrl final : public UiRootCtrl {};

}  // namespace og
