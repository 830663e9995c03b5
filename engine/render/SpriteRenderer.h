#pragma once
// Draws one sprite at its object's transform, tinted, optionally mirrored.

#include <string>
#include <string_view>

#include "engine/core/Math.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteSlot.h"

namespace engine {

class SpriteRenderer final : public Renderer {
public:
    // The sprite shown, or null for none. The renderer keeps its own copy.
    const Sprite* sprite() const { return _sprite.get(); }
    // The name of the sprite shown; empty for none.
    const std::string& spriteName() const { return _sprite.name(); }
    // Null shows nothing.
    void SetSprite(const Sprite* sprite) { _sprite.Set(sprite); }
    // The sprite of that name in the registered atlas. When either is unknown, logs a
    // warning, keeps the sprite shown and returns false.
    bool SetSprite(std::string_view atlasName, std::string_view spriteName) {
        return _sprite.Set(atlasName, spriteName, this);
    }

    // The tint, alpha included; white draws the sprite as it is.
    Color color() const { return _color; }
    void SetColor(Color color) { _color = color; }
    float alpha() const { return _color.a; }
    void SetAlpha(float alpha) { _color.a = alpha; }

    bool flipX() const { return _flipX; }
    void SetFlipX(bool flip) { _flipX = flip; }
    bool flipY() const { return _flipY; }
    void SetFlipY(bool flip) { _flipY = flip; }

    // The drawn size in world units: the sprite's size times the object's scale; zero
    // without a sprite.
    Vec2 worldSize() const;

private:
    SpriteSlot _sprite;
    Color _color = Color::White();
    bool _flipX = false;
    bool _flipY = false;
};

}  // namespace engine
