/*
 * Offers static shortcuts to the game's singletons, so a component can post events, read records
 * or play a sound without holding a pointer to them. A manager is fetched afresh at each call that
 * needs it, and when there is none the call does nothing or returns null or false.
 */
#include "gameplay/PlayUtil.h"

#include "data/ResourceMgr.h"
#include "data/TableLookup.h"
#include "data/TutorialLoader.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "game/GameMgr.h"
#include "gameplay/GameStateMgr.h"
#include "gameplay/ObjectPool.h"
#include "services/SoundMgr.h"

namespace og {

namespace {
// Needs records, a running tutorial and a current id; the id is dereferenced only after that test.
std::shared_ptr<const Res::Tutorial> CurrentTutorialStep() {
    const GameInfo* info = PlayUtil::Info();
    if (!info || !info->IsTutorial || !info->TutorialId) return nullptr;
    ResourceMgr* resources = ResourceMgr::Instance();
    return resources ? resources->TryGetData(&ResourceMgr::tutorialLoader, *info->TutorialId) : nullptr;
}
}  // namespace

GameStateMgr* PlayUtil::StateMgr() {
    GameMgr* mgr = GameMgr::Instance();
    return mgr ? mgr->gameStateMgr() : nullptr;
}

bool PlayUtil::IsCurrState(GameStates state) {
    // Without a state machine no state counts as current, so code that waits for Playing stays
    // idle.
    const GameStateMgr* states = StateMgr();
    return states && states->IsCurrState(state);
}

GameInfo* PlayUtil::Info() {
    GameMgr* mgr = GameMgr::Instance();
    return mgr ? mgr->gameInfo() : nullptr;
}

void PlayUtil::Post(EventMsg msg) {
    if (GameMgr* mgr = GameMgr::Instance()) mgr->PushEventMsg(std::move(msg));
}

void PlayUtil::Listen(EventHandleDelegate listener, std::initializer_list<GameEventType> types, bool on) {
    // Without a manager there is no bus, and the request is dropped rather than kept for later.
    GameMgr* mgr = GameMgr::Instance();
    if (!mgr) return;
    for (GameEventType type : types) {
        if (on)
            mgr->RegisterEventListener(type, listener);
        else
            mgr->UnregisterEventListener(type, listener);
    }
}

void PlayUtil::SpawnEffect(std::string_view name, engine::Vec3 pos, float scale) {
    ObjectPool::ShowAt(name, {pos, std::nullopt, engine::Vec3{scale, scale, 1.0f}});
}

void PlayUtil::PlaySound(std::string_view key) {
    Res::TryTable([key] {
        if (SoundMgr* sounds = SoundMgr::Instance()) sounds->PlaySound(key);
    });
}

bool PlayUtil::TutorialNextTypeIs(std::string_view nextTutoType) {
    const auto step = CurrentTutorialStep();
    return step && step->_nextTutoType == nextTutoType;
}

}  // namespace og
