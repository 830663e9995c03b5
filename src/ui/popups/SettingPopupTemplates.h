#pragma once
// Object templates of the game result popup and the option, language and cloud popups.

namespace engine {
class Runtime;
}

namespace og {

void RegisterSettingPopupTemplates(engine::Runtime& runtime);

}  // namespace og
