#pragma once
// The few ways the play field reaches the game manager, shared by its components.

#include <initializer_list>
#include <string_view>

#include "base/EventHandleDelegate.h"
#include "base/EventMsg.h"
#include "engine/core/Math.h"
#include "gameplay/GameStates.h"

namespace og {

class GameInfo;
class GameStateMgr;

class PlayUtil {
public:
    // The game manager's state machine; none without a manager.
    static GameStateMgr* StateMgr();
    // The play field moves and counts time only while Playing is current.
    static bool IsCurrState(GameStates state);
    // The player's records; none without a manager.
    static GameInfo* Info();
    static void Post(EventMsg msg);
    // Registers (`on`) or unregisters `listener` for each type on the game manager's bus.
    static void Listen(EventHandleDelegate listener, std::initializer_list<GameEventType> types, bool on);
    // Shows a pooled effect (a burst, a particle system) at `pos`, scaled by `scale`; none
    // when the pool has no free one.
    static void SpawnEffect(std::string_view name, engine::Vec3 pos, float scale = 1.0f);
    // A sound effect by id; a missing sound table is logged and play goes on.
    static void PlaySound(std::string_view key);
    // The running tutorial's current step has this next-step type ("enemyDie"); false
    // outside the tutorial.
    static bool TutorialNextTypeIs(std::string_view nextTutoType);
};

}  // namespace og
