#include "core/GameScenes.h"

#include "core/ConstHelper.h"
#include "core/GameMgr.h"
#include "core/GameScene.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "gameplay/LabelEffectMgr.h"
#include "gameplay/PlayFieldBuilder.h"
#include "ui/UiTemplates.h"

namespace og {

void RegisterGameContent(engine::Runtime& runtime, const CameraFit& cameraFit) {
    runtime.RegisterScene(std::string(ConstHelper::kPregameScene), [](engine::Runtime& rt) {
        rt.CreateObject("PreGameScene").AddComponent<PreGameScene>();
    });
    // The game scene is entered from the pre-game scene, whose start has made the game
    // manager; its play field works with the manager's context.
    runtime.RegisterScene(std::string(ConstHelper::kGameScene), [cameraFit](engine::Runtime& rt) {
        auto& scene = rt.CreateObject("GameScene").AddComponent<GameScene>();
        if (GameMgr* mgr = rt.FindObjectOfType<GameMgr>())
            scene.playField = BuildPlayField(rt, mgr->context(), cameraFit);
        else
            engine::Log::Error("The game scene has no game manager to play with");
    });
    RegisterUiTemplates(runtime);
    LabelEffectMgr::RegisterTemplates(runtime);
}

}  // namespace og
