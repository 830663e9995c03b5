#pragma once
// The sprite a renderer draws, held as its own copy so the atlas may change under it.

#include <optional>
#include <string>
#include <string_view>

#include "engine/render/SpriteAtlas.h"

namespace engine {

class Object;

class SpriteSlot {
public:
    // Null for none.
    const Sprite* get() const { return _sprite ? &*_sprite : nullptr; }
    // Empty for none.
    const std::string& name() const;
    // Null empties the slot.
    void Set(const Sprite* sprite);
    // The sprite of that name in the registered atlas. When either is unknown, logs a
    // warning about `owner`, keeps the sprite held and returns false.
    bool Set(std::string_view atlasName, std::string_view spriteName, const Object* owner);

private:
    std::optional<Sprite> _sprite;
};

}  // namespace engine
