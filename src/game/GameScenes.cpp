#include "game/GameScenes.h"

#include "base/ConstHelper.h"
#include "engine/core/Runtime.h"
#include "game/PlayFieldBuilder.h"
#include "gameplay/GameScene.h"
#include "gameplay/LabelEffectMgr.h"
#include "ui/UiTemplates.h"

namespace og {

void RegisterGameContent(engine::Runtime& runtime, const CameraFit& cameraFit) {
    runtime.RegisterScene(std::string(ConstHelper::kPregameScene), [](engine::Runtime& rt) {
        rt.CreateObject("PreGameScene").AddComponent<PreGameScene>();
    });
    runtime.RegisterScene(std::string(ConstHelper::kGameScene), [cameraFit](engine::Runtime& rt) {
        auto& scene = rt.CreateObject("GameScene").AddComponent<GameScene>();
        scene.playField = BuildPlayField(rt, cameraFit);
    });
    RegisterUiTemplates(runtime);
    RegisterPlayFieldTemplates(runtime);
    LabelEffectMgr::RegisterTemplates(runtime);
}

}  // namespace og
