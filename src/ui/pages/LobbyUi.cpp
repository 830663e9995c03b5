/*
 * Fills the lobby's labels, starts rounds and runs the house-ad banner. OpenUi sends off two
 * requests: the leaderboard's answer leads to Refresh, and the ad record goes to OnHouseAd, which
 * starts ViewGifCoroutine, and that decides whether the banner's frame shows. Both callbacks hold
 * a Ref and test it, since the page may be gone when they run. Refresh takes gold and score from
 * the records and the rank from the platform services, and copes when either is absent.
 */
#include "ui/pages/LobbyUi.h"

#include <nlohmann/json.hpp>

#include <string>

#include "base/ConstHelper.h"
#include "data/ResourceMgr.h"
#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "engine/trace/Trace.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiSprite.h"
#include "gameplay/GameStateMgr.h"
#include "services/AwsComponent.h"
#include "services/GameServices.h"
#include "services/PlatformServiceCtrl.h"
#include "services/SoundMgr.h"
#include "state/GameInfo.h"
#include "ui/CaptionIds.h"
#include "ui/pages/GameUiCtrl.h"
#include "ui/shop/StoreInfoPopup.h"
#include "util/CommonUtil.h"

namespace og {

namespace {
constexpr std::string_view kUnknownRank = "?";

// Null when there is no GameServices or it has no controller, so callers test the result first.
PlatformServiceCtrl* Services() {
    const GameServices* mgr = GameServices::Find();
    return mgr ? mgr->serviceCtrl() : nullptr;
}

void SetCaption(const engine::Ref<engine::Label>& label, std::string_view captId) {
    if (engine::Label* lb = label.Get()) lb->SetText(ResourceMgr::GetCapt(captId));
}

void SetNumber(const engine::Ref<engine::Label>& label, int value) {
    if (engine::Label* lb = label.Get()) lb->SetText(std::to_string(value));
}

// A callback that redraws the lobby if it still exists when it runs.
VoidCallback RefreshLater(LobbyUi& lobby) {
    return [page = engine::Ref<LobbyUi>(&lobby)] {
        if (LobbyUi* p = page.Get()) p->Refresh();
    };
}
}  // namespace

void LobbyUi::OpenUi() {
    MainPanelUi::OpenUi();
    if (GameStateMgr* states = context().states) states->SetState(GameStates::Idle);
    SetCaption(_tutorialLb, CaptionId::kTutorial);
    SetCaption(_bestScoreTitleLb, CaptionId::kBestScore);
    if (PlatformServiceCtrl* services = Services(); services && services->Authenticated())
        services->LoadLeaderboard(RefreshLater(*this));

    const bool online = CommonUtil::ConnectingInternet();
    if (engine::Button* banner = _houseAdsBt.Get()) banner->SetInteractable(online);
    // Hidden on every opening, so the frame of the last visit does not stay up when no new ad
    // arrives.
    ShowHouseAdBox(false);
    const GameServices* mgr = GameServices::Find();
    AwsComponent* aws = mgr ? mgr->Aws() : nullptr;
    if (!online || !aws) return;
    aws->FindHouseAdsDb([page = engine::Ref<LobbyUi>(this)](const HouseAdsDb& record) {
        if (LobbyUi* p = page.Get()) p->OnHouseAd(record);
    });
}

void LobbyUi::OnHouseAd(const HouseAdsDb& record) {
    engine::Trace::Emit("house_ad",
                        {{"event", "loaded"}, {"app", record.Id}, {"gif", AwsComponent::GetUrl(record.GifPath)}});
    _url = record.AosUrl;
    // Copied because the coroutine still reads it after its wait, when the record may no longer
    // exist.
    _adApp = record.Id;
    // Closed meanwhile: the next opening asks for a new ad anyway.
    if (isActiveAndEnabled()) StartRoutine(ViewGifCoroutine(record.GifPath));
}

// Takes the path by value: the coroutine's frame then owns it, where a reference could dangle once
// the caller has returned.
engine::Routine LobbyUi::ViewGifCoroutine(std::string url) {
    GifImageWidget* gif = _gifImage.Get();
    if (!gif) co_return;
    co_await gif->SetGifFromUrlCoroutine(AwsComponent::GetUrl(url), true);
    // Read only after the wait, when the load has ended one way or the other; a state other than
    // Ready or Playing keeps the frame hidden.
    const auto state = gif->nowState();
    const bool playing = state == GifImageWidget::State::Playing;
    if (playing)
        engine::Trace::Emit("house_ad", {{"event", "shown"}, {"app", _adApp}});
    else
        engine::Trace::Emit("house_ad", {{"event", "failed"}, {"app", _adApp}, {"reason", "its GIF did not load"}});
    ShowHouseAdBox(state == GifImageWidget::State::Ready || playing);
}

// An empty box reads as a broken screen: it shows only around a loaded house ad.
void LobbyUi::ShowHouseAdBox(bool shown) {
    // Only the alpha of the frame's sprite changes. The object stays active, and so does the GIF
    // widget under it while it loads.
    engine::Button* banner = _houseAdsBt.Get();
    if (auto* box = banner ? banner->gameObject().GetComponent<engine::UiSprite>() : nullptr)
        box->SetAlpha(shown ? 1.0f : 0.0f);
}

void LobbyUi::CloseUi(GamePageType activeMenu) {
    MainPanelUi::CloseUi(activeMenu);
    // Hiding the page stopped the load's routine; the player would stay "loading" for good.
    if (GifImageWidget* gif = _gifImage.Get(); gif && gif->nowState() == GifImageWidget::State::Loading) gif->Clear();
}

// The delegate and event list must match those in UnregisterEventListener, which passes false to
// take the same listener off.
void LobbyUi::RegisterEventListener() {
    context().Listen(EventHandleDelegate::Bind<&LobbyUi::HandleEventType>(this), {GameEventType::UpdateUi}, true);
}

void LobbyUi::UnregisterEventListener() {
    context().Listen(EventHandleDelegate::Bind<&LobbyUi::HandleEventType>(this), {GameEventType::UpdateUi}, false);
}

void LobbyUi::HandleEventType(const EventMsg& eventMsg) {
    if (eventMsg._evtType == GameEventType::UpdateUi) Refresh();
}

void LobbyUi::Refresh() {
    const GameInfo* info = context().records;
    if (info) {
        SetNumber(_moneyLb, info->invenInfo().Money());
        SetNumber(_bestScoreLb, info->accountInfo().Score());
        // Traces gold only when it changes. Starting from -1, refreshes with 0, 0 and 50 gold
        // write two lines, one for the first 0 and one for 50.
        if (info->invenInfo().Money() != _shownGold) {
            _shownGold = info->invenInfo().Money();
            engine::Trace::Emit("hud", {{"gold", _shownGold}});
        }
    }
    const PlatformServiceCtrl* services = Services();
    // Not being signed in and having no rank yet share the invalid value, so both show as the
    // question mark.
    const int rank = services && services->Authenticated() ? services->MyRanking() : ConstHelper::kInvalidValue;
    if (engine::Label* lb = _rankingLb.Get())
        lb->SetText(rank == ConstHelper::kInvalidValue ? std::string(kUnknownRank) : std::to_string(rank));
}

void LobbyUi::EnterStage(bool isTutorial) {
    GameInfo* info = context().records;
    if (!info || !_owner) return;
    // A page change asked for during a fade is dropped; the round must not start without it.
    if (_owner->fading()) {
        engine::Log::Info("Lobby: a page change is running; the start is ignored");
        return;
    }
    // The records come first: without an overlay, ChangePageUi opens the stage page before it
    // returns, and that page must find the round already entered.
    info->EnterStage(GamePageType::Stage, isTutorial);
    _owner->ChangePageUi(false, GamePageType::Stage);
}

void LobbyUi::OnClickGoBt() { EnterStage(false); }

void LobbyUi::OnClickToturialBt() { EnterStage(true); }

void LobbyUi::OnClickCollectionBt() {
    SoundMgr::PlayClickSound();
    StoreInfoPopup::Open();
}

void LobbyUi::OnClickRankingBt() {
    SoundMgr::PlayClickSound();
    // The rank may differ once the leaderboard has been shown, so the page is redrawn afterwards.
    if (PlatformServiceCtrl* services = Services()) services->ShowLeaderBoard(RefreshLater(*this));
}

void LobbyUi::OnClickOptionBt() {
    SoundMgr::PlayClickSound();
    CommonUtil::ShowPopup(PopupType::OptionLobbyPopup, PopupBtType::kOk, nullptr, nullptr);
}

void LobbyUi::OnClickHouseAdsBt() { engine::Application::OpenURL(_url); }

}  // namespace og
