/*
 * Runs the pre-game scene as a short hand-over. Start gives the held pages their owner, fills the
 * version and the logo, then enters the login page, whose EnterPage tries the title music and goes
 * straight on to FinishLoad. That sets the records' page type to Lobby and calls back into the
 * root to load the game scene. Pages have to be added before Start, the one place here that calls
 * Init.
 */
#include "ui/pages/PreGameUiCtrl.h"

#include <nlohmann/json.hpp>

#include "base/ConstHelper.h"
#include "base/GamePageType.h"
#include "data/TableError.h"
#include "data/TableLookup.h"
#include "engine/app/Application.h"
#include "engine/core/EnumNames.h"
#include "engine/core/Log.h"
#include "engine/trace/Trace.h"
#include "services/GameServices.h"
#include "services/SoundMgr.h"
#include "state/GameInfo.h"
#include "ui/pages/TitleLogo.h"

namespace og {

namespace {
constexpr std::string_view kTitleMusic = "bgm_pregame";

using PageUiType = PregamePageUi::PageUiType;
constexpr engine::EnumName<PageUiType> kPageNames[] = {{PageUiType::LoginPageUi, "LoginPageUi"},
                                                       {PageUiType::LobbyPageUi, "LobbyPageUi"},
                                                       {PageUiType::CollectionPageUi, "CollectionPageUi"}};

std::string_view PageName(PageUiType type) { return engine::NameIn(kPageNames, type, "InvalidPageUiType"); }
}  // namespace

void PreGameUiCtrl::Awake() { gameObject().SetName("UI Root"); }

void PreGameUiCtrl::Start() {
    // Init has to come before MoveNextPageUi: it hides the page, so a later call would hide the
    // one just entered, and without an owner FinishLoad could not ask for the game scene.
    for (auto& [type, page] : _pregamePageDict)
        if (page) page->Init(*this);
    if (engine::Label* version = _versionLb.Get()) version->SetText(engine::Application::version());
    if (engine::UiTexture* logo = _titleLogo.Get()) ShowTitleLogo(*logo);
    MoveNextPageUi();
}

void PreGameUiCtrl::Update() {
    if (PregamePageUi* page = _curActivePageUi.Get()) page->UpdateCustom();
    if (BackKeyForRoot()) AskExit(nullptr);
}

void PreGameUiCtrl::MoveNextPageUi(PageUiType next) {
    const auto found = _pregamePageDict.find(next);
    // The old page is left even when `next` isn't held; the current page is then null and Update
    // has no page to drive.
    if (PregamePageUi* current = _curActivePageUi.Get()) current->LeavePage();
    _curActivePageUi = found != _pregamePageDict.end() ? found->second.Get() : nullptr;
    if (PregamePageUi* page = _curActivePageUi.Get()) {
        engine::Trace::Emit("page", {{"type", PageName(next)}, {"root", "PreGameUiCtrl"}});
        page->EnterPage();
    }
}

void PreGameUiCtrl::GoToInGame(bool /*newGame*/) {
    if (GameServices* mgr = GameServices::Find()) mgr->MoveScene(ConstHelper::kGameScene, false);
}

void LoginPageUi::EnterPage() {
    PregamePageUi::EnterPage();
    // Missing music must not keep the player out of the game.
    Res::TryTable(
        [] {
            if (SoundMgr* sound = SoundMgr::Instance()) sound->PlaySound(kTitleMusic);
        },
        "Title music not played: ");
    FinishLoad();
}

void LoginPageUi::FinishLoad() {
    if (const GameServices* mgr = GameServices::Find())
        if (GameInfo* records = mgr->gameInfo()) records->SetGamePageType(GamePageType::Lobby);
    if (_owner) _owner->GoToInGame(false);
}

}  // namespace og
