/*
 * Clears the play field when the planet is gone, waits, opens the result popup and handles its
 * answer. Enter resets the timer and the flag, so the state can be entered again after a continue.
 * Update calls GameOver once the delay is over; if the player then chooses to continue, a
 * completed video resumes the stage and one closed early leads to the lobby.
 */
#include "gameplay/DeathState.h"

#include "base/PopupData.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "gameplay/GameScene.h"
#include "gameplay/GameStateMgr.h"
#include "gameplay/Planet.h"
#include "gameplay/Satellite.h"
#include "services/AdsCtrl.h"
#include "services/GameServices.h"
#include "services/PlatformServiceCtrl.h"
#include "state/GameInfo.h"

namespace og {

OG_REGISTER_CLASS(DeathState);

void DeathState::Enter() {
    if (engine::SceneObject* canvas = _field.canvas.Get()) canvas->SetActive(false);
    if (Planet* planet = _field.planet.Get()) {
        planet->DeactivateSubObject();
        planet->gameObject().SetActive(false);
    }
    if (Satellite* satellite = _field.satellite.Get()) {
        satellite->Resett();
        satellite->SetSpriteShown(false);
    }
    _timer = 0.0;
    _called = false;
    _context->Post(EventMsg(GameEventType::DeactivatePauseBt));
    GameInfo* info = _context->records;
    // Read before info->GameOver(), so the popup receives the amount held before that call.
    _prevMoney = info ? info->invenInfo().Money() : 0;
    if (info) info->GameOver();
}

void DeathState::Update() {
    // The check comes before the addition, so the popup opens in the frame after the sum reaches 2
    // s.
    if (_timer >= kGameOverDelay)
        GameOver();
    else
        _timer += engine::Time::deltaTime();
}

void DeathState::GameOver() {
    // Update keeps calling this after the delay; the flag lets the popup open only once per Enter.
    if (_called) return;
    _called = true;
    // Shown units listen for this and go back to the pool, so they are not recalled until the
    // delay is over.
    _context->Post(EventMsg(GameEventType::PoolObject));
    if (_mgr)
        _mgr->ShowPopup(PopupType::GameResultPopup, PopupBtType::kOk, std::make_shared<IntPopupData>(_prevMoney),
                        [context = _context](BtResultType result, PopupDataPtr) {
                            OnResultClosed(*context, result == BtResultType::kOk);
                        });
}

void DeathState::OnResultClosed(const PlayContext& context, bool continueChosen) {
    if (!continueChosen) return;  // the popup banks the gold and leads to the lobby
    PlatformServiceCtrl::CustomShowAdsEvent("continue");
    const GameServices* mgr = GameServices::Find();
    if (!mgr || !mgr->adsCtrl()) return;
    mgr->adsCtrl()->ShowVideo([&context](bool completed) {
        GameInfo* info = context.records;
        if (!info) return;
        if (completed) {
            info->ContinueStage();
            // Only now: the stage page's reopening fade would swallow the lobby's after a
            // video closed early.
            context.Post(EventMsg(GameEventType::Continue));
            return;
        }
        info->EarnMoney(false);
        context.Post(EventMsg(GameEventType::GoToLobby));
    });
}

}  // namespace og
