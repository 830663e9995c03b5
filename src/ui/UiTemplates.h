#pragma once
// Object templates of the scene UIs and of the message popups.

namespace engine {
class Runtime;
}

namespace og {

void RegisterUiTemplates(engine::Runtime& runtime);

}  // namespace og
