#include "ui/UiTemplates.h"

#include "core/ConstHelper.h"
#include "engine/core/Runtime.h"
#include "ui/PreGameUiCtrl.h"

namespace og {

namespace {
// Both roots are named "UI Root", which is how the UI root lookup finds them.
engine::SceneObject& BuildPreGameSceneUi(engine::Runtime& rt) {
    engine::SceneObject& root = rt.CreateObject("UI Root");
    auto& ctrl = root.AddComponent<PreGameUiCtrl>();
    engine::SceneObject& login = rt.CreateObject("LoginPage", &root.transform());
    ctrl.AddPage(PregamePageUi::PageUiType::LoginPageUi, login.AddComponent<LoginPageUi>());
    return root;
}

engine::SceneObject& BuildGameSceneUi(engine::Runtime& rt) {
    engine::SceneObject& root = rt.CreateObject("UI Root");
    root.AddComponent<GameUiCtrl>();
    return root;
}
}  // namespace

void RegisterUiTemplates(engine::Runtime& runtime) {
    runtime.RegisterTemplate(std::string(ConstHelper::kPreGameSceneUiPfPath), BuildPreGameSceneUi);
    runtime.RegisterTemplate(std::string(ConstHelper::kGameSceneUiPfPath), BuildGameSceneUi);
}

}  // namespace og
