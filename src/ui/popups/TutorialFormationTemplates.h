#pragma once
// Object templates of the tutorial overlay and of the formation popup with its slot and row.

namespace engine {
class Runtime;
}

namespace og {

void RegisterTutorialFormationTemplates(engine::Runtime& runtime);

}  // namespace og
