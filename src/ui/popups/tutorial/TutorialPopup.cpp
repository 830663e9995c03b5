/*
 * Runs the tutorial as a chain of table records, with _curTutorialId as the state that timers,
 * events and the frame update all consult. UpdateUi shows the record's page and arms what ends the
 * step; a timer, the distance check, a reported death or the button then calls EndStep. That moves
 * on to the next id, or to EndTutorial when there is none. SetCurrentStep must come before
 * UpdateUi, which looks the step up by the stored id.
 */
#include "ui/popups/tutorial/TutorialPopup.h"

#include <nlohmann/json.hpp>

#include <algorithm>

#include "base/EventHandleDelegate.h"
#include "data/ResourceMgr.h"
#include "data/TutorialLoader.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/runtime/Runtime.h"
#include "engine/trace/Trace.h"
#include "gameplay/Enemy.h"
#include "gameplay/GameStateMgr.h"
#include "gameplay/PlayView.h"
#include "gameplay/Satellite.h"
#include "services/SoundMgr.h"
#include "state/GameInfo.h"

namespace og {

namespace {
// These names are the keys by which timers are armed and cancelled, so Invoke and CancelInvoke
// must use the same constant. The time key reads like a method, but its timer runs
// EndStep("time").
constexpr const char* kActivateTouch = "ActivateTouch";
constexpr const char* kTimeAdvance = "OnClickOkBt";

void HoldShip(const PlayContext& context, bool held) {
    if (Satellite* ship = context.states ? context.states->satellite() : nullptr) ship->SetHeldByTutorial(held);
}
}  // namespace

void TutorialPopup::Show(PopupBtType dialogType, int /*baseDepth*/, int popupIdx, int myPopupCnt,
                         PopupDataPtr popupData, ManagerCallback finishCb, PopupResultCallback closeFinishCb) {
    // Read before popupData is moved into the base call. A null record or one of another type
    // leaves _popupData null; SetupDialog then sets an empty id, and UpdateUi ends the tutorial.
    _popupData = std::dynamic_pointer_cast<const TutorialPopupData>(popupData);
    Popup::Show(dialogType, kBaseDepth, popupIdx, myPopupCnt, std::move(popupData), std::move(finishCb),
                std::move(closeFinishCb));
}

void TutorialPopup::SetupDialog() {
    Popup::SetupDialog();
    SetCurrentStep(_popupData ? _popupData->_tutorialId : std::string());
    UpdateUi();
}

void TutorialPopup::SetCurrentStep(std::string tutorialId) {
    _curTutorialId = std::move(tutorialId);
    if (GameInfo* info = context().records) info->TutorialId = _curTutorialId;
    const auto step = CurrentStep();
    // Run for every change of step, so a hold set by one step does not leak into the next. An id
    // without a record releases the ship.
    HoldShip(context(), step && step->_shipPause);
}

std::shared_ptr<const Res::Tutorial> TutorialPopup::CurrentStep() const {
    if (_curTutorialId.empty()) return nullptr;
    ResourceMgr* resources = ResourceMgr::Instance();
    return resources ? resources->TryGetData(&ResourceMgr::tutorialLoader, _curTutorialId) : nullptr;
}

void TutorialPopup::UpdateUi() {
    const auto step = CurrentStep();
    // A missing step gets the layout count as its index, which is out of range by definition. A
    // negative index would turn into a huge size_t, hence the separate test on the signed value
    // below.
    const auto uiIndex = step ? static_cast<size_t>(step->_tutorialUiIndex) : _tutorialUis.size();
    if (!step || step->_tutorialUiIndex < 0 || uiIndex >= _tutorialUis.size()) {
        // A player left without a page and without the pause button could only quit.
        engine::Log::Error("TutorialPopup cannot show the step \"" + _curTutorialId + "\"; the tutorial ends");
        EndTutorial();
        return;
    }
    for (size_t i = 0; i < _tutorialUis.size(); ++i)
        if (engine::SceneObject* main = _tutorialUis[i]._mainUi.Get()) main->SetActive(i == uiIndex);
    UpdatePageUi(_tutorialUis[uiIndex], *step);
}

void TutorialPopup::UpdatePageUi(const TutorialPopupUiData& tutorialPopupUiData, const Res::Tutorial& resData) {
    const auto& pages = tutorialPopupUiData._pageUis;
    const auto pageIndex = static_cast<size_t>(resData._tutorialPageIndex);
    if (resData._tutorialPageIndex < 0 || pageIndex >= pages.size()) {
        engine::Log::Error("TutorialPopup has no page " + std::to_string(resData._tutorialPageIndex) +
                           " for the step \"" + _curTutorialId + "\"; the tutorial ends");
        EndTutorial();
        return;
    }
    for (size_t i = 0; i < pages.size(); ++i)
        if (engine::SceneObject* page = pages[i]._pageUi.Get()) page->SetActive(i == pageIndex);
    engine::Trace::Emit("tutorial", {{"step", _curTutorialId}, {"event", "shown"}});
    if (!pages[pageIndex].RefreshUi(resData))
        engine::Log::Error("The tutorial step \"" + _curTutorialId + "\" names fewer captions than its page shows");

    // A step that ended early must not leave its timers to act on the next one.
    CancelInvoke(kActivateTouch);
    // Both timers are dropped before either is armed again. Otherwise, a timed step of 5 seconds
    // ended after 2 by other means would end its successor 3 seconds in.
    CancelInvoke(kTimeAdvance);
    Invoke(kActivateTouch, kTouchDelay, [this] { ActivateTouch(); });
    // A step that spawns a unit gets no time limit, even if its type is "time": Update watches the
    // unit instead. _nextTutoParam is thus seconds for the timer below, but a distance in
    // CheckSpawnedEnemyDistance.
    if (!resData._spawnEnemy.empty())
        context().Post(
            EventMsg(GameEventType::SpawnEnemy, {{"enemy", resData._spawnEnemy}, {"angle", resData._spawnAngle}}));
    else if (resData._nextTutoType == "time")
        Invoke(kTimeAdvance, resData._nextTutoParam, [this] { EndStep("time"); });
}

void TutorialPopup::ActivateTouch() {
    const auto step = CurrentStep();
    if (!step) return;
    // Negative indices become huge when cast, so the bounds test below rejects them too.
    const auto uiIndex = static_cast<size_t>(step->_tutorialUiIndex);
    const auto pageIndex = static_cast<size_t>(step->_tutorialPageIndex);
    if (uiIndex < _tutorialUis.size() && pageIndex < _tutorialUis[uiIndex]._pageUis.size())
        _tutorialUis[uiIndex]._pageUis[pageIndex].ActivateTouch();
}

void TutorialPopup::OnClickOkBt() {
    const auto step = CurrentStep();
    if (!step || step->_nextTutorialId.empty()) {
        EndTutorial();
        return;
    }
    SetCurrentStep(step->_nextTutorialId);
    UpdateUi();
}

void TutorialPopup::OnClickNextBt() {
    SoundMgr::PlayClickSound();
    EndStep("button");
}

void TutorialPopup::EndStep(const char* how) {
    // Traced before OnClickOkBt, which replaces or clears _curTutorialId; afterwards the trace
    // would name the wrong step.
    engine::Trace::Emit("tutorial", {{"step", _curTutorialId}, {"event", "ended"}, {"by", how}});
    OnClickOkBt();
}

void TutorialPopup::EndTutorial() {
    if (!gameObject().activeSelf()) return;  // already ended
    // Without a name this drops every pending timer of the popup, so none fires into a finished
    // tutorial.
    CancelInvoke();
    // With the id empty, CurrentStep returns null, and later updates, touches and death events do
    // nothing.
    _curTutorialId.clear();
    if (GameInfo* info = context().records) {
        info->EndTutorial();
        info->TutorialId.reset();
    }
    HoldShip(context(), false);
    context().Post(EventMsg(GameEventType::TurorialEnd));
    ProcHide(BtResultType::kCancel);
}

void TutorialPopup::Update() {
    Popup::Update();
    // The shared pointer keeps the record alive through the call, even though EndStep may switch
    // to another step meanwhile.
    if (const auto step = CurrentStep(); step && !step->_spawnEnemy.empty()) CheckSpawnedEnemyDistance(*step);
}

float TutorialPopup::HoldDistance(float stepDistance) {
    const engine::Camera* camera = engine::Camera::main();
    if (!camera) return stepDistance;
    // With an inscribed radius of 5, a step distance of 6 becomes 5 - 0.6 = 4.4, while a distance
    // of 3 stays 3. Without a main camera the step's distance is used as it is.
    return std::min(stepDistance, PlayView::InscribedRadius(*camera, camera->orthographicSize()) - kHeldUnitInset);
}

void TutorialPopup::CheckSpawnedEnemyDistance(const Res::Tutorial& step) {
    engine::SceneObject* unit = runtime().Find(step._spawnEnemy);
    // Distance is measured from the world origin. The unit may not be found, for instance while
    // the posted spawn event is still waiting; the check then simply repeats on the next update.
    if (!unit || unit->transform().position().Length() > HoldDistance(step._nextTutoParam)) return;
    // Stunned before the step ends, so the unit stops where the player is shown it; a unit without
    // an Enemy component just ends the step.
    if (step._enemyPause)
        if (Enemy* enemy = unit->GetComponent<Enemy>()) enemy->SetStun();
    EndStep("distance");
}

void TutorialPopup::RegisterEventListener() {
    context().Listen(EventHandleDelegate::Bind<&TutorialPopup::HandleEventType>(this), {GameEventType::TutorialEvt},
                     true);
}

void TutorialPopup::UnregisterEventListener() {
    context().Listen(EventHandleDelegate::Bind<&TutorialPopup::HandleEventType>(this), {GameEventType::TutorialEvt},
                     false);
}

void TutorialPopup::HandleEventType(const EventMsg& evtMsg) {
    if (evtMsg._evtType != GameEventType::TutorialEvt) return;
    // A death reported after its step was ended by hand must not skip the next step.
    const auto step = CurrentStep();
    if (step && step->_nextTutoType == "enemyDie") EndStep("kill");
}

}  // namespace og
