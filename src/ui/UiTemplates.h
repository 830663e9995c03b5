#pragma once
// Object templates of the scene UIs.

namespace engine {
class Runtime;
}

namespace og {

void RegisterUiTemplates(engine::Runtime& runtime);

}  // namespace og
