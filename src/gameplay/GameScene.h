#pragma once
// Entry components of the two scenes: each builds its scene's UI root and sets up the game
// manager for its scene.

#include <string_view>

#include "base/EventMsg.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "gameplay/PlayField.h"

namespace og {

class GameMgr;

class PreGameScene final : public engine::Component {
protected:
    void Awake() override;
};

class GameScene : public engine::Component {
public:
    // The game-scene UI template to build.
    virtual std::string_view GetPrefabPath() const;
    void HandleEventType(const EventMsg& eventMsg);

    // The scene's play field and the manager it plays with, set when the scene is built.
    PlayField playField;
    engine::Ref<GameMgr> gameMgr;

protected:
    void Start() override;

private:
    void ApplyBloomSetting();
};

}  // namespace og
