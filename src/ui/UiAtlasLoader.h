#pragma once
// The UI sprite atlases, defined from their shipped description "Sprites/<name>.json" (each
// sprite's rectangle and, for those that stretch, its nine-slice border) on first use.

#include <string_view>

namespace engine {
class UiAtlas;
}

namespace og {

// The atlas, loaded the first time it is asked for. Null, with one log line per name, when
// the description is missing or malformed: sprites of it then draw nothing.
const engine::UiAtlas* EnsureUiAtlas(std::string_view name);

}  // namespace og
