/*
 * Drives the HUD of a running stage from the context's records and from game events. Opening
 * subscribes HandleEventType, which either redraws, toggles the pause button or changes the page
 * through the owner; closing unsubscribes it. Refresh reads the round's numbers and hands the hit
 * points to LayoutHearts, which places and fills the hearts. Apart from events, the per-frame
 * update only counts down the guide, and the pause button drives the state machine directly.
 */
#include "ui/pages/StageUi.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <memory>
#include <string>

#include "data/ResourceMgr.h"
#include "data/ResourceMgrUtil.h"
#include "engine/core/SceneObject.h"
#include "engine/runtime/Runtime.h"
#include "engine/trace/Trace.h"
#include "gameplay/GameStateMgr.h"
#include "services/SoundMgr.h"
#include "state/GameInfo.h"
#include "ui/CaptionIds.h"
#include "ui/pages/GameUiCtrl.h"
#include "util/CommonUtil.h"

namespace og {

namespace {
// One list serves both subscribing and unsubscribing, so the two cannot drift apart. An event
// handled in HandleEventType must also be listed here, or the page does not hear it.
constexpr auto kEvents = {GameEventType::UpdatePlanetHp, GameEventType::UpdateUi,
                          GameEventType::GoToLobby,      GameEventType::Restart,
                          GameEventType::Continue,       GameEventType::ActivatePauseBt,
                          GameEventType::TurorialEnd,    GameEventType::DeactivatePauseBt};
constexpr std::string_view kFirstTutorialId = "tuto_1";
}  // namespace

void StageUi::OpenUi() {
    // The base returns early when the page is already open, but the lines below still run, so a
    // second call restarts the guide.
    MainPanelUi::OpenUi();
    if (engine::Label* guide = _guildLb.Get()) guide->SetText(ResourceMgr::GetCapt(CaptionId::kGuideDesc));
    if (engine::SceneObject* guide = _guideGo.Get()) guide->SetActive(true);
    _guideTime = 0.0f;
    if (context().IsCurrState(GameStates::TransToPlay)) ShowPauseBt(false);
}

void StageUi::RegisterEventListener() {
    context().Listen(EventHandleDelegate::Bind<&StageUi::HandleEventType>(this), kEvents, true);
}

void StageUi::UnregisterEventListener() {
    context().Listen(EventHandleDelegate::Bind<&StageUi::HandleEventType>(this), kEvents, false);
}

void StageUi::HandleEventType(const EventMsg& eventMsg) {
    GameInfo* info = context().records;
    switch (eventMsg._evtType) {
        case GameEventType::UpdateUi:
        case GameEventType::UpdatePlanetHp:
            Refresh();
            break;
        case GameEventType::GoToLobby:
            context().Post(EventMsg(GameEventType::PoolObject));
            if (info) info->SetGamePageType(GamePageType::Lobby);
            if (_owner) _owner->ChangePageUi(false, GamePageType::Lobby);
            break;
        case GameEventType::Restart:
            context().Post(EventMsg(GameEventType::PoolObject));
            if (info) info->EnterStage(GamePageType::Stage, false);
            if (_owner) _owner->ChangePageUi(false, GamePageType::Stage);
            break;
        // Unlike Restart, this does not call EnterStage: the page is changed but the records are
        // not touched here.
        case GameEventType::Continue:
            context().Post(EventMsg(GameEventType::PoolObject));
            if (_owner) _owner->ChangePageUi(false, GamePageType::Stage);
            break;
        case GameEventType::ActivatePauseBt:
            // In the tutorial the popup comes up instead of the button, which then stays as it is
            // until TurorialEnd shows it.
            if (info && info->IsTutorial) {
                CommonUtil::ShowPopup(PopupType::TutorialPopup, PopupBtType::kOk,
                                      std::make_shared<TutorialPopupData>(std::string(kFirstTutorialId)), nullptr);
                break;
            }
            ShowPauseBt(true);
            break;
        case GameEventType::TurorialEnd:
            ShowPauseBt(true);
            break;
        case GameEventType::DeactivatePauseBt:
            ShowPauseBt(false);
            break;
        default:
            break;
    }
}

void StageUi::ShowPauseBt(bool shown) {
    engine::Button* pause = _pauseBt.Get();
    if (!pause) return;
    pause->SetInteractable(shown);
    pause->gameObject().SetActive(shown);
}

void StageUi::Refresh() {
    const GameInfo* info = context().records;
    // Without records the HUD keeps what it last showed.
    if (!info) return;
    const BattleInfo& battle = info->battleInfo();
    const auto settings = ResourceMgrUtil::SettingLoader();
    if (engine::Label* score = _scoreLb.Get()) score->SetText(std::to_string(battle.Score()));
    // Both counts are cast to float because an integer division would give 0 until the gauge is
    // full: 30 of 120 gives 0.25.
    if (engine::Slider* fever = _feverSl.Get())
        fever->SetValueWithoutNotify(static_cast<float>(battle.FeverCount()) /
                                     static_cast<float>(settings->_feverCount));
    LayoutHearts(settings->_planetHp, battle.PlanetHp());
    // Capped at the hearts that exist, for the trace line only: 12 hit points on ten hearts are
    // traced as 10.
    const int hearts = std::min(battle.PlanetHp(), static_cast<int>(_hpUis.size()));
    const std::string score = _scoreLb.Get() ? _scoreLb.Get()->text() : std::string();
    // Refresh can run on many events, so a trace line is written only when a value changed. The
    // values are remembered even with tracing off; switching it on later gives no line until the
    // next change.
    if (hearts != _shownHearts || score != _shownScore) {
        _shownHearts = hearts;
        _shownScore = score;
        if (engine::Trace::enabled()) engine::Trace::Emit("hud", {{"hearts", hearts}, {"score", score}});
    }
}

// The hearts sit 35 apart around the centre; an even count is shifted by 25.
void StageUi::LayoutHearts(int fullHp, int hp) {
    // `k` is the first heart's place in steps from the centre. For `fullHp` 3 it is 1 + 1 - 3 =
    // -1, which puts the hearts at -35, 0 and 35; for 5 it is -2, from -70 to 70.
    int k = fullHp / 2 + 1 - fullHp;
    const float evenOffset = fullHp % 2 == 0 ? kEvenHeartOffset : 0.0f;
    for (size_t i = 0; i < _hpUis.size(); ++i) {
        HpUi* heart = _hpUis[i].Get();
        // A missing heart does not advance `k`, so the next one takes its place without a gap,
        // while its number still counts against `fullHp` and `hp`.
        if (!heart) continue;
        const int number = static_cast<int>(i) + 1;
        if (number > fullHp) {
            heart->gameObject().SetActive(false);
            continue;
        }
        heart->gameObject().SetActive(true);
        heart->transform().SetLocalPosition({static_cast<float>(k) * kHeartSpacing - evenOffset, 0.0f, 0.0f});
        heart->SetInfo(*this, number, hp);
        ++k;
    }
}

void StageUi::OnClickPauseBt() {
    SoundMgr::PlayClickSound();
    // The state machine outlives the page.
    GameStateMgr* states = context().states;
    if (states) states->SetState(GameStates::Pause);
    // The callback captures the state machine and not the page, so it does not depend on the page
    // still being there. Only kCancel resumes from here; with another result the state is left to
    // others.
    const int shown = CommonUtil::ShowPopup(PopupType::OptionPopup, PopupBtType::kOk, nullptr,
                                            [states](BtResultType result, PopupDataPtr) {
                                                if (states && result == BtResultType::kCancel)
                                                    states->SetState(GameStates::Playing);
                                            });
    // Without the popup nothing could ever resume the play.
    if (states && shown < 0) states->SetState(GameStates::Playing);
}

void StageUi::UpdateBezierMove() {
    engine::SceneObject* guide = _guideGo.Get();
    if (!guide || !guide->activeSelf()) return;
    // Time is counted only while the guide is active, and OpenUi sets it back to zero.
    _guideTime += runtime().time().deltaTime;
    if (_guideTime > kGuideSeconds) guide->SetActive(false);
}

}  // namespace og
