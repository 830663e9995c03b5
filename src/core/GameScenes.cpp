/*
 * Registers the pregame and game scene builders, then the UI, play-field and label templates, with
 * the runtime it is given.
 */
#include "core/GameScenes.h"

#include "core/ConstHelper.h"
#include "core/GameScene.h"
#include "engine/runtime/Runtime.h"
#include "gameplay/LabelEffectMgr.h"
#include "gameplay/PlayFieldBuilder.h"
#include "ui/UiTemplates.h"

namespace og {

void RegisterGameContent(engine::Runtime& runtime, const CameraFit& cameraFit) {
    runtime.RegisterScene(std::string(ConstHelper::kPregameScene), [](engine::Runtime& rt) {
        rt.CreateObject("PreGameScene").AddComponent<PreGameScene>();
    });
    // Captures cameraFit by value, so the stored builder does not depend on the caller's object
    // when the scene is built.
    runtime.RegisterScene(std::string(ConstHelper::kGameScene), [cameraFit](engine::Runtime& rt) {
        auto& scene = rt.CreateObject("GameScene").AddComponent<GameScene>();
        scene.playField = BuildPlayField(rt, cameraFit);
    });
    RegisterUiTemplates(runtime);
    RegisterPlayFieldTemplates(runtime);
    LabelEffectMgr::RegisterTemplates(runtime);
}

}  // namespace og
