#pragma once
// The pre-game scene's UI root: shows the version, enters the login page on its first frame
// and asks the exit question on the back key.

#include <map>

#include "engine/core/Object.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiTexture.h"
#include "ui/UiRootCtrl.h"
#include "ui/pages/PregamePageUi.h"

namespace og {

class PreGameUiCtrl final : public UiRootCtrl {
public:
    using PageUiType = PregamePageUi::PageUiType;

    // Enters the first pre-game page.
    void MoveNextPageUi() { MoveNextPageUi(PageUiType::LoginPageUi); }
    // Leaves the current page (if any) and enters `next`; no page when it isn't held.
    void MoveNextPageUi(PageUiType next);
    // Loads the game scene; `newGame` has no effect.
    void GoToInGame(bool newGame);

    // Filled by the template.
    void AddPage(PageUiType type, PregamePageUi& page) { _pregamePageDict[type] = &page; }
    void SetVersionLabel(engine::Label& label) { _versionLb = &label; }
    // The game's title, shown in the player's language once the records chose it.
    void SetTitleLogo(engine::UiTexture& logo) { _titleLogo = &logo; }
    PregamePageUi* currentPage() const { return _curActivePageUi.Get(); }

protected:
    // Its own creation step: no cameras in the pre-game scene.
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    engine::Ref<engine::Label> _versionLb;
    engine::Ref<engine::UiTexture> _titleLogo;
    std::map<PageUiType, engine::Ref<PregamePageUi>> _pregamePageDict;
    engine::Ref<PregamePageUi> _curActivePageUi;
};

}  // namespace og
