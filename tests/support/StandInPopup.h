#pragma once
// A bare popup registered under a PopupType's template path, for tests of the code that
// opens it while its real template is not under test. The test closes it as it likes.

#include <string>

#include "base/PopupType.h"
#include "engine/core/SceneObject.h"
#include "engine/runtime/Runtime.h"
#include "engine/ui/Panel.h"
#include "ui/Popup.h"

namespace og::test {

class StandInPopup final : public Popup {};

// Registers the stand-in for `type`; its object is named after the type.
inline void RegisterStandInPopup(engine::Runtime& runtime, PopupType type) {
    runtime.RegisterTemplate(GetPopupPath(type), [type](engine::Runtime& rt) -> engine::SceneObject& {
        engine::SceneObject& root = rt.CreateObject(std::string(PopupTypeName(type)));
        auto& popup = root.AddComponent<StandInPopup>();
        popup.SetMainPanel(root.AddComponent<engine::Panel>());
        return root;
    });
}

// A template that builds an object without a popup, so the manager cannot open `type`.
inline void RegisterBrokenPopup(engine::Runtime& runtime, PopupType type) {
    runtime.RegisterTemplate(GetPopupPath(type),
                             [](engine::Runtime& rt) -> engine::SceneObject& { return rt.CreateObject("NotAPopup"); });
}

}  // namespace og::test
