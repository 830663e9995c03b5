/*
 * Runs the end-of-stage screen as a one-way sequence. Update counts _timer down; the timeout, the
 * home button and a finished video lead to UpdateMoneyCounting, where the _timeCheck latch lets
 * the gold be banked once. That starts a routine which counts the gold label up, closes the popup
 * and then asks for the lobby. The continue button is the other exit: it closes with kOk and banks
 * nothing here.
 */
#include "ui/popups/GameResultPopup.h"

#include <algorithm>
#include <string>

#include "data/ResourceMgr.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/runtime/Runtime.h"
#include "engine/ui/Button.h"
#include "engine/ui/Panel.h"
#include "engine/ui/UiSprite.h"
#include "services/AdsCtrl.h"
#include "services/GameServices.h"
#include "services/PlatformServiceCtrl.h"
#include "services/SoundMgr.h"
#include "state/GameInfo.h"
#include "ui/CaptionIds.h"
#include "ui/UiLayout.h"
#include "ui/widgets/SettingWidgets.h"
#include "util/CommonUtil.h"

namespace og {

namespace {
constexpr engine::Vec2 kFrameSize{920.0f, 1280.0f};
constexpr float kTextWidth = 800.0f;
constexpr float kScoreFontSize = 110.0f;
constexpr engine::Vec2 kWideButton{600.0f, 150.0f};
// The video icon, like the shop's Free Gold: the offers are paid for by watching a video.
constexpr engine::Vec2 kVideoIconSize{90.0f, 90.0f};
// Measured from the button's centre: -600 / 2 + 80 = -220, which is 80 in from the left edge.
constexpr float kVideoIconX = -kWideButton.x / 2 + 80.0f;
constexpr float kOfferCaptionX = 45.0f;
constexpr float kScoreTitleY = 500.0f;
constexpr float kScoreY = 360.0f;
constexpr float kMoneyY = 200.0f;
constexpr engine::Vec2 kGoldIconPos{-230.0f, kMoneyY};
constexpr engine::Vec2 kGoldIconSize{80.0f, 80.0f};
constexpr float kTimeY = 60.0f;
constexpr float kOfferY = -160.0f;
constexpr float kHomeY = -400.0f;

void SetShown(engine::Ref<engine::SceneObject>& object, bool shown) {
    if (engine::SceneObject* obj = object.Get()) obj->SetActive(shown);
}
void SetText(engine::Ref<engine::Label>& label, const std::string& text) {
    if (engine::Label* lb = label.Get()) lb->SetText(text);
}
}  // namespace

engine::SceneObject& GameResultPopup::Build(engine::Runtime& rt) {
    engine::SceneObject& root = rt.CreateObject("GameResultPopup");
    auto& popup = root.AddComponent<GameResultPopup>();
    engine::SceneObject& frame = UiLayout::PopupFrame(rt, root, popup, kFrameSize);

    popup._scoreTitleLb =
        &UiLayout::Text(rt, frame, "ScoreTitleLb", kTextWidth, UiLayout::kTitleFontSize, {0, kScoreTitleY});
    popup._scoreLb = &UiLayout::Text(rt, frame, "ScoreLb", kTextWidth, kScoreFontSize, {0, kScoreY});
    UiLayout::Sprite(rt, frame, "GoldSp", "icon_gold", kGoldIconSize, kGoldIconPos).SetDepth(2);
    popup._moneyLb = &UiLayout::Text(rt, frame, "MoneyLb", kTextWidth, UiLayout::kTitleFontSize, {0, kMoneyY});
    for (auto* label : {popup._scoreTitleLb.Get(), popup._scoreLb.Get(), popup._moneyLb.Get()}) label->SetDepth(2);

    engine::Slider& bar = SettingWidgets::Bar(rt, frame, "TimeSl", {0, kTimeY}, false);
    bar.SetInteractable(false);  // it only shows the time left
    popup._timeSl = &bar;

    // Both offers are placed at kOfferY; they do not collide because SetupDialog shows at most one
    // of them.
    auto continueBt = UiLayout::Button(
        rt, frame, "ContinueBt", {0, kOfferY}, [&popup] { popup.OnClickContinue(); }, kWideButton);
    popup._continueBt = &continueBt.button.gameObject();
    popup._continueLb = &continueBt.label;
    auto doubleBt = UiLayout::Button(
        rt, frame, "DoubleGoldBt", {0, kOfferY}, [&popup] { popup.OnClickDoubleEarn(); }, kWideButton);
    for (const UiLayout::CaptionButton* offer : {&continueBt, &doubleBt}) {
        UiLayout::Sprite(rt, offer->button.gameObject(), "VideoIconSp", "icon_video", kVideoIconSize, {kVideoIconX, 0})
            .SetDepth(offer->label.depth());
        offer->label.transform().SetLocalPosition({kOfferCaptionX, 0.0f, 0.0f});
        // The caption gets 600 - 90 - 90 = 420. Centred on x = 45 it runs from -165 to 255, clear
        // of the icon, whose right edge is at -220 + 45 = -175.
        offer->label.SetWidth(kWideButton.x - 2 * kOfferCaptionX - kVideoIconSize.x);
    }
    doubleBt.label.SetText(ResourceMgr::GetCapt(CaptionId::kDoubleGold));
    popup._doubleEarnBt = &doubleBt.button.gameObject();
    auto homeBt = UiLayout::Button(rt, frame, "HomeBt", {0, kHomeY}, [&popup] { popup.OnClickHome(); });
    homeBt.label.SetText(ResourceMgr::GetCapt(CaptionId::kHome));
    popup._homeBt = &homeBt.button.gameObject();
    return root;
}

void GameResultPopup::Show(PopupBtType dialogType, int baseDepth, int popupIdx, int myPopupCnt, PopupDataPtr popupData,
                           ManagerCallback finishCb, PopupResultCallback closeFinishCb) {
    // Has to come before popupData is moved on below. A record of another type gives null, and
    // PrevMoney then falls back to the inventory.
    _popupData = std::dynamic_pointer_cast<const IntPopupData>(popupData);
    Popup::Show(dialogType, baseDepth, popupIdx, myPopupCnt, std::move(popupData), std::move(finishCb),
                std::move(closeFinishCb));
}

// The record's value is a fixed starting point for the count, while the inventory total can change
// as the popup runs. With neither at hand the answer is 0.
int GameResultPopup::PrevMoney() const {
    if (_popupData) return _popupData->_value;
    const GameInfo* info = context().records;
    return info ? info->invenInfo().Money() : 0;
}

void GameResultPopup::SetupDialog() {
    Popup::SetupDialog();
    const GameInfo* info = context().records;
    const int score = info ? info->battleInfo().Score() : 0;
    const bool continued = info && info->battleInfo().Continue();
    SetText(_scoreTitleLb, ResourceMgr::GetCapt(CaptionId::kScore));
    SetText(_scoreLb, std::to_string(score));
    SetText(_moneyLb, std::to_string(PrevMoney()));
    // Hidden until the Invoke below fires after kHomeBtDelay, so during the first second an offer
    // is the only button that can show.
    SetShown(_homeBt, false);
    const bool online = CommonUtil::ConnectingInternet();
    // The two conditions exclude each other through continued. Offline both are false, which
    // leaves the countdown and the home button as the ways out.
    SetShown(_doubleEarnBt, continued && online);
    SetShown(_continueBt, !continued && online);
    SetText(_continueLb, ResourceMgr::GetCapt(CaptionId::kContinue));
    // _time is an int but _timer is a float, so the division keeps its fraction: 2.5 seconds left
    // gives 0.5.
    if (engine::Slider* bar = _timeSl.Get()) bar->SetValueWithoutNotify(_timer / _time);
    Invoke(kActivateHomeBt, kHomeBtDelay, [this] { ActivateHomeBt(); });
    PlatformServiceCtrl::CustomScoreEvent(score, continued);
}

void GameResultPopup::ActivateHomeBt() { SetShown(_homeBt, true); }

void GameResultPopup::Update() {
    Popup::Update();
    // Clamped at 0 so the bar's fraction cannot go negative on a long frame.
    if (_timer > 0.0f) _timer = std::max(0.0f, _timer - engine::Time::deltaTime());
    if (_timeCheck) return;
    if (engine::Slider* bar = _timeSl.Get()) bar->SetValueWithoutNotify(_timer / _time);
    if (_timer <= 0.0f) UpdateMoneyCounting();
}

void GameResultPopup::OnClickContinue() {
    SoundMgr::PlayClickSound();
    // Drops a reveal that is still pending, so the home button does not appear after the choice is
    // made.
    CancelInvoke(kActivateHomeBt);
    ProcHide(BtResultType::kOk);
}

void GameResultPopup::OnClickDoubleEarn() {
    SoundMgr::PlayClickSound();
    CancelInvoke(kActivateHomeBt);
    // One video per popup: a second tap while it loads would only replace the first request.
    if (engine::SceneObject* bt = _doubleEarnBt.Get())
        if (auto* button = bt->GetComponent<engine::Button>()) button->SetInteractable(false);
    PlatformServiceCtrl::CustomShowAdsEvent("double");
    const GameServices* mgr = GameServices::Find();
    AdsCtrl* ads = mgr ? mgr->adsCtrl() : nullptr;
    // Without an ads service no result would ever arrive, so the choice ends at once, with
    // _isDouble still false.
    if (!ads) {
        UpdateMoneyCounting();
        return;
    }
    // The video ends after this call has returned, when the popup may be gone. The Ref can then be
    // tested for null, where a bare pointer would dangle.
    engine::Ref<GameResultPopup> self = this;
    ads->ShowVideo([self, info = context().records](bool earned) {
        GameResultPopup* popup = self.Get();
        // Once the count has begun, a late result changes nothing.
        if (!popup || popup->_timeCheck) return;
        // Stored before the timer runs out, because UpdateMoneyCounting passes it to EarnMoney. A
        // video that earned nothing still ends the countdown, with the plain gain.
        popup->_isDouble = earned;
        popup->_timer = 0.0f;
        // The countdown starts the count on a later frame; a gain of 9 or less waits one more.
        if (info && info->battleInfo().Money <= 9) popup->_timer = 0.01f;
    });
}

void GameResultPopup::OnClickHome() {
    SoundMgr::PlayClickSound();
    UpdateMoneyCounting();
}

void GameResultPopup::UpdateMoneyCounting() {
    // The first caller wins and later ones return here, so a home tap followed by the timeout does
    // not bank the gold twice.
    if (_timeCheck) return;
    SetShown(_homeBt, false);
    SetShown(_continueBt, false);
    SetShown(_doubleEarnBt, false);
    _timeCheck = true;
    if (GameInfo* info = context().records) info->EarnMoney(_isDouble);
    StartRoutine(UpdateMoneyCount());
}

engine::Routine GameResultPopup::UpdateMoneyCount() {
    GameInfo* info = context().records;
    // The routine starts after EarnMoney, so this reads the gain as that call left it.
    const int gain = info ? info->battleInfo().Money : 0;
    // From 100 gold up the count takes 100 to 199 frames: 250 gives a step of 2 and 125 frames,
    // 199 a step of 1 and 199 frames. Smaller gains move by 1 each frame.
    const int step = gain > 99 ? gain / 100 : 1;
    int shown = PrevMoney();
    const int target = shown + gain;
    while (shown < target) {
        // The min stops an uneven step from overshooting: a gain of 305 has a step of 3, reaches
        // 303 after 101 frames and ends with a step of 2.
        shown = std::min(target, shown + step);
        SetText(_moneyLb, std::to_string(shown));
        co_await engine::NextFrame{};
    }
    // Holds the final sum on screen before closing. With no gain the loop is skipped and this wait
    // is all that remains.
    co_await engine::WaitSeconds{kCloseDelay};
    ProcHide(BtResultType::kCancel);
    // Without records the popup still closes, but no lobby event is posted.
    if (!info) co_return;
    // The context outlives the popup, which is gone when an interstitial ends.
    info->battleInfo().ProcessPlayCountAndTime(
        [context = &context()] { context->Post(EventMsg(GameEventType::GoToLobby)); });
}

}  // namespace og
