#pragma once
// The caption languages with their own captions, one button each; choosing one reloads the
// game scene in it. Leaving goes back to the settings popup it came from.

#include <array>

#include "engine/core/Object.h"
#include "engine/ui/Label.h"
#include "ui/Popup.h"
#include "util/LangType.h"

namespace engine {
class Runtime;
class SceneObject;
}  // namespace engine

namespace og {

class LanguagePopup final : public Popup {
public:
    // The template "Prefabs/Ui/Popup/LanguagePopup": the title, "EnBt", "KrBt" and the
    // corner button "BackArrowBt".
    static engine::SceneObject& Build(engine::Runtime& rt);

    void SetupDialog() override;
    void OnClickEnBt();
    void OnClickKrBt();
    // Close with kOk and reopen the settings.
    void OnClickBackArrowBt();
    // Close with kCancel and reopen the settings, even with other popups listed.
    void OnClickBackBt() override;

private:
    // Switches the captions and reloads the game scene, which closes every popup.
    static void ChooseLanguage(LangType langType);
    // The lobby's settings while the lobby shows, the pause popup otherwise.
    static void ReopenSettings();

    engine::Ref<engine::Label> _titleLb;
    // One label per language offered, at its LangType value: caption "lang_" + the value.
    std::array<engine::Ref<engine::Label>, 2> _langLbs;
};

}  // namespace og
