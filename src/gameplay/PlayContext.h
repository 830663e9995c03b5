#pragma once
// What the play field works with: the bus, the player's records, the tables, the state
// machine, the object pool and the sounds. The game manager owns one and the builders hand
// it to the field's components; a test builds its own from small parts. A part left empty
// is not there, and what needs it does nothing (as before the game manager is set up).

#include <initializer_list>
#include <string_view>

#include "base/EventHandleDelegate.h"
#include "base/EventMsg.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "gameplay/GameStates.h"

namespace og {

class EventHandler;
class GameInfo;
class GameStateMgr;
class ObjectPool;
class PlayTables;
class SoundMgr;

struct PlayContext {
    // The context of a component no builder set up: every part empty.
    static const PlayContext& None();

    engine::Ref<EventHandler> bus;  // none once quitting has begun
    GameInfo* records = nullptr;    // none when they could not be loaded
    const PlayTables* tables = nullptr;
    GameStateMgr* states = nullptr;
    engine::Ref<ObjectPool> pool;  // the game scene's
    engine::Ref<SoundMgr> sounds;

    // The play field moves and counts time only while Playing is current.
    bool IsCurrState(GameStates state) const;
    void Post(EventMsg msg) const;
    // Registers (`on`) or unregisters `listener` for each type on the bus.
    void Listen(EventHandleDelegate listener, std::initializer_list<GameEventType> types, bool on) const;
    // Room on the bus for one more listener of each type (EventHandler::ReserveListener).
    void ReserveListeners(std::initializer_list<GameEventType> types) const;
    // Shows a pooled effect (a burst, a particle system) at `pos`, scaled by `scale`; none
    // when the pool has no free one.
    void SpawnEffect(std::string_view name, engine::Vec3 pos, float scale = 1.0f) const;
    // A sound effect by id; a missing sound table is logged and play goes on.
    void PlaySound(std::string_view key) const;
    // Loads the sound effects' clips ahead of play; a missing sound table is logged.
    void LoadSoundClips() const;
    // The running tutorial's current step has this next-step type ("enemyDie"); false
    // outside the tutorial. A tutorial table that cannot be loaded throws.
    bool TutorialNextTypeIs(std::string_view nextTutoType) const;
};

}  // namespace og
