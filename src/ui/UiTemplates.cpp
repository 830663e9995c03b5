/*
 * Registers the templates of both scene UIs and of the popups, and holds the builders of the scene
 * UIs. Each builder creates the root object, adds the widget root and the controller through
 * SceneUiRoot, then builds the pages and hands the controller the parts it works with. The empty
 * parent for popups comes last. Registering only stores the builders under their paths.
 */
#include "ui/UiTemplates.h"

#include "base/ConstHelper.h"
#include "effects/AutoFadeUi.h"
#include "engine/runtime/Runtime.h"
#include "engine/ui/Panel.h"
#include "engine/ui/UiRoot.h"
#include "engine/ui/UiSprite.h"
#include "engine/ui/UiTexture.h"
#include "ui/UiLayout.h"
#include "ui/pages/GamePages.h"
#include "ui/pages/GameUiCtrl.h"
#include "ui/pages/PreGameUiCtrl.h"
#include "ui/pages/TitleLogo.h"
#include "ui/popups/ConnectingPopup.h"
#include "ui/popups/MsgEffectPopup.h"
#include "ui/popups/MsgPopup.h"
#include "ui/popups/SettingPopupTemplates.h"
#include "ui/popups/TutorialFormationTemplates.h"
#include "ui/shop/StoreInfoPopupLayout.h"

namespace og {

namespace {
// Bottom right of the 1080 by 1920 screen: centred on x 440 and 180 wide, the label spans 350 to
// 530, inside the edge at 540; y -920 is 40 above the bottom edge at -960.
constexpr engine::Vec2 kVersionPos{440.0f, -920.0f};
constexpr float kVersionWidth = 180.0f;
constexpr float kVersionFontSize = 30.0f;
constexpr int kFadeDepth = 50;
// The widget root and, above the pages, the "PopupParent" every popup is placed under.
template <class Ctrl>
Ctrl& SceneUiRoot(engine::SceneObject& root) {
    auto& widgets = root.AddComponent<engine::UiRoot>();
    auto& ctrl = root.AddComponent<Ctrl>();
    // The controller's Awake reads its camera from the root stored here.
    ctrl.SetUiRoot(widgets);
    return ctrl;
}

// Both roots are named "UI Root", which is how the UI root lookup finds them.
engine::SceneObject& BuildPreGameSceneUi(engine::Runtime& rt) {
    engine::SceneObject& root = rt.CreateObject("UI Root");
    auto& ctrl = SceneUiRoot<PreGameUiCtrl>(root);
    engine::SceneObject& login = UiLayout::Node(rt, root, "LoginPage");
    ctrl.SetTitleLogo(TitleLogo(rt, login, 1));
    // The controller's Start enters the page held under this type; without this entry it would
    // find no page and the scene would stay at its root.
    ctrl.AddPage(PregamePageUi::PageUiType::LoginPageUi, login.AddComponent<LoginPageUi>());
    ctrl.SetVersionLabel(UiLayout::Text(rt, root, "VersionLb", kVersionWidth, kVersionFontSize, kVersionPos));
    UiLayout::Node(rt, root, "PopupParent");
    return root;
}

// Above the pages and below the popups; it only draws, so taps pass through it.
void FadeOverlay(engine::Runtime& rt, engine::SceneObject& root, GameUiCtrl& ctrl) {
    engine::SceneObject& fade = UiLayout::Node(rt, root, "FadeUi");
    // A panel of its own gives the sheet and the title one shared place in the drawing order,
    // whatever their own depths.
    fade.AddComponent<engine::Panel>().SetDepth(kFadeDepth);
    engine::UiSprite& sheet = UiLayout::Sprite(rt, fade, "FadeSp", "panel", UiLayout::kCoverSize);
    // Black with alpha 0: the overlay is in place from the start but hides nothing until its alpha
    // is raised.
    sheet.SetColor({0.0f, 0.0f, 0.0f, 0.0f});
    auto& fadeUi = fade.AddComponent<AutoFadeUi>();
    fadeUi.SetFadeSprite(&sheet);
    engine::UiTexture& title = TitleLogo(rt, fade, 1);
    ShowTitleLogo(title);
    // Set after ShowTitleLogo, so the title starts invisible whatever alpha that call leaves.
    title.SetAlpha(0.0f);
    fadeUi.SetTitle(&title);
    ctrl.SetFadeUi(fadeUi);
}

engine::SceneObject& BuildGameSceneUi(engine::Runtime& rt) {
    engine::SceneObject& root = rt.CreateObject("UI Root");
    GameUiCtrl& ctrl = SceneUiRoot<GameUiCtrl>(root);
    BuildGamePages(rt, root, ctrl);
    // Needs the controller, which receives the finished fade component at the end of the call.
    FadeOverlay(rt, root, ctrl);
    UiLayout::Node(rt, root, "PopupParent");
    return root;
}
}  // namespace

void RegisterUiTemplates(engine::Runtime& runtime) {
    runtime.RegisterTemplate(std::string(ConstHelper::kPreGameSceneUiPfPath), BuildPreGameSceneUi);
    runtime.RegisterTemplate(std::string(ConstHelper::kGameSceneUiPfPath), BuildGameSceneUi);
    runtime.RegisterTemplate(GetPopupPath(PopupType::MsgPopup), MsgPopup::Build);
    runtime.RegisterTemplate(GetPopupPath(PopupType::ConnectingPopup), ConnectingPopup::Build);
    runtime.RegisterTemplate(GetPopupPath(PopupType::MsgEffectPopup), MsgEffectPopup::Build);
    // The other popups are registered by their own groups; a popup added to one of those belongs
    // in that group's function, not here.
    StoreInfoPopupLayout::Register(runtime);
    RegisterSettingPopupTemplates(runtime);
    RegisterTutorialFormationTemplates(runtime);
}

}  // namespace og
