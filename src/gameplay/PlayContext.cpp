/*
 * Gives the play field's components one set of calls for events, pooled effects, sounds and
 * tutorial checks, passed on to the services the context refers to. A service is looked up at the
 * moment of the call, and an empty one makes the call do nothing or answer false.
 */
#include "gameplay/PlayContext.h"

#include <memory>

#include "base/EventHandler.h"
#include "data/TableError.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "gameplay/GameStateMgr.h"
#include "gameplay/ObjectPool.h"
#include "gameplay/PlayTables.h"
#include "services/SoundMgr.h"
#include "state/GameInfo.h"

namespace og {

namespace {
// Null stands for several cases alike: no records, no tutorial running, no current id, no tables,
// or an id the table lacks.
std::shared_ptr<const Res::Tutorial> CurrentTutorialStep(const PlayContext& context) {
    const GameInfo* info = context.records;
    if (!info || !info->IsTutorial || !info->TutorialId || !context.tables) return nullptr;
    return context.tables->FindTutorial(*info->TutorialId);
}
}  // namespace

const PlayContext& PlayContext::None() {
    // One shared instance, made on first use and alive until the program ends, so components may
    // keep its address.
    static const PlayContext none;
    return none;
}

bool PlayContext::IsCurrState(GameStates state) const { return states && states->IsCurrState(state); }

void PlayContext::Post(EventMsg msg) const {
    if (EventHandler* handler = bus.Get()) handler->PushEventMsg(std::move(msg));
}

void PlayContext::Listen(EventHandleDelegate listener, std::initializer_list<GameEventType> types, bool on) const {
    EventHandler* handler = bus.Get();
    if (!handler) return;
    for (GameEventType type : types) {
        if (on)
            handler->RegisterEventListener(type, listener);
        else
            handler->UnregisterEventListener(type, listener);
    }
}

void PlayContext::ReserveListeners(std::initializer_list<GameEventType> types) const {
    if (EventHandler* handler = bus.Get())
        for (GameEventType type : types) handler->ReserveListener(type);
}

void PlayContext::SpawnEffect(std::string_view name, engine::Vec3 pos, float scale) const {
    // The scale applies to x and y only: 1.5 gives (1.5, 1.5, 1).
    ObjectPool::ShowAt(pool.Get(), name, {pos, std::nullopt, engine::Vec3{scale, scale, 1.0f}});
}

void PlayContext::LoadSoundClips() const {
    try {
        // Only table errors stop here; another kind of exception reaches the caller.
        if (const SoundMgr* sound = sounds.Get()) sound->LoadEffectClips();
    } catch (const Res::TableError& e) {
        engine::Log::Error(e.what());
    }
}

void PlayContext::PlaySound(std::string_view key) const {
    try {
        if (SoundMgr* sound = sounds.Get()) sound->PlaySound(key);
    } catch (const Res::TableError& e) {
        engine::Log::Error(e.what());
    }
}

bool PlayContext::TutorialNextTypeIs(std::string_view nextTutoType) const {
    const auto step = CurrentTutorialStep(*this);
    return step && step->_nextTutoType == nextTutoType;
}

}  // namespace og
