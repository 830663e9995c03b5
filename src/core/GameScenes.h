#pragma once
// Registers the game's scenes and object templates with a runtime.

namespace engine {
class Runtime;
}

namespace og {

void RegisterGameContent(engine::Runtime& runtime);

}  // namespace og
