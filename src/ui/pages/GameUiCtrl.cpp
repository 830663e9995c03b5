/*
 * Keeps one page open at a time and moves between pages behind a fade overlay. A change enters at
 * ChangePageUi, which gives StartFade a callback into RefreshMainPanelUi; there the old page
 * closes, the new one opens and _prevPageType moves on. Pages and overlay must be added before
 * Start, which closes every page and then opens the first. The banner and the back key run beside
 * this path.
 */
#include "ui/pages/GameUiCtrl.h"

#include <nlohmann/json.hpp>

#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/trace/Trace.h"
#include "gameplay/GameStateMgr.h"
#include "gameplay/GameStates.h"
#include "state/GameInfo.h"

namespace og {

namespace {
constexpr float kOpeningCoverSeconds = 0.01f;
constexpr float kOpeningClearSeconds = 0.5f;
}  // namespace

void GameUiCtrl::Awake() {
    UiRootCtrl::Awake();
    gameObject().SetName("UI Root");
}

void GameUiCtrl::Start() {
    for (auto& [type, page] : _gamePageDict) {
        if (MainPanelUi* p = page.Get()) {
            p->Init(*this);
            // _prevPageType is still Invalid here, so the refresh at the end of Start finds no old
            // page to close.
            p->CloseUi(_prevPageType);
        }
    }
    // Covered from the first frame drawn, the title over it as it clears: the lobby never
    // flashes before its opening fade.
    if (AutoFadeUi* fade = _fadeUi.Get()) {
        fade->ShowTitleThisFade();
        fade->FadeActive();
    }
    // No callback is passed, since the first page opens directly below while the overlay already
    // hides it.
    StartFade(true, kOpeningCoverSeconds, kOpeningClearSeconds, nullptr, nullptr);
    const GameInfo* records = context().records;
    RefreshMainPanelUi(records ? records->gamePageType() : GamePageType::Lobby);
}

void GameUiCtrl::Update() {
    if (!BackKeyForRoot()) return;
    GameStateMgr* states = context().states;
    if (states && states->IsCurrState(GameStates::Playing)) states->SetState(GameStates::Pause);
    // The state machine outlives the root.
    AskExit([states](BtResultType) {
        // Resumes whatever the answer was, but only if the play is still paused, as the state may
        // have changed meanwhile.
        if (states && states->IsCurrState(GameStates::Pause)) states->SetState(GameStates::Playing);
    });
}

MainPanelUi& GameUiCtrl::GetPage(GamePageType type) const {
    const auto found = _gamePageDict.find(type);
    // An entry whose reference is empty counts as missing too, so the return below has a page to
    // dereference.
    if (found == _gamePageDict.end() || !found->second)
        throw std::out_of_range("GameUiCtrl has no page " + std::string(GamePageTypeName(type)));
    return *found->second.Get();
}

void GameUiCtrl::RefreshMainPanelUi(GamePageType activeType) {
    MainPanelUi* next = nullptr;
    try {
        // Looked up before anything closes, so a type without a page cannot leave the screen
        // empty.
        next = &GetPage(activeType);
    } catch (const std::out_of_range& error) {
        engine::Log::Error(error.what());
        return;
    }
    if (_prevPageType != GamePageType::Invalid) {
        const auto prev = _gamePageDict.find(_prevPageType);
        // Asking for the page that is already open closes it and opens it again.
        if (prev != _gamePageDict.end() && prev->second) prev->second->CloseUi(activeType);
    }
    next->OpenUi();
    // Set after OpenUi, so while a page is opening currentPageType still names the one before it.
    _prevPageType = activeType;
    engine::Trace::Emit("page", {{"type", GamePageTypeName(activeType)}, {"root", "GameUiCtrl"}});
}

void GameUiCtrl::ChangePageUi(bool fadingAlpha, float fadeOutTime, float fadeInTime, GamePageType pageType) {
    if (!_fadeUi) {
        RefreshMainPanelUi(pageType);
        return;
    }
    StartFade(
        fadingAlpha, fadeOutTime, fadeInTime, [this, pageType] { RefreshMainPanelUi(pageType); }, nullptr);
}

bool GameUiCtrl::StartFade(bool fadingAlpha, float aFadeOutTime, float aFadeInTime, VoidCallback fadeInEndCb,
                           VoidCallback fadeOutEndCb) {
    AutoFadeUi* fade = _fadeUi.Get();
    if (!fade || fade->Fading()) return false;
    fade->StartFade(fadingAlpha, aFadeOutTime, aFadeInTime, std::move(fadeInEndCb), std::move(fadeOutEndCb));
    return true;
}

void GameUiCtrl::FadeActive() {
    if (AutoFadeUi* fade = _fadeUi.Get()) fade->FadeActive();
}

void GameUiCtrl::UpdateBattleMsgUi(bool active, const std::string& msg, const std::string& color,
                                   VoidCallback finishCb) {
    IBattleMsgUi* banner = _battleMsgUi.Get();
    if (!banner) return;
    banner->gameObject().SetActive(active);
    if (!active) return;
    engine::Ref<IBattleMsgUi> bannerRef = banner;
    banner->Show(color, msg, [this, bannerRef, finishCb = std::move(finishCb)] {
        // Hidden before finishCb runs: a callback that shows the next message would otherwise see
        // it switched off again.
        if (IBattleMsgUi* b = bannerRef.Get()) b->gameObject().SetActive(false);
        if (finishCb) finishCb();
        FinishedBattleMsg();
    });
}

}  // namespace og
