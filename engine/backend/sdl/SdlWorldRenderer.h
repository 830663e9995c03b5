#pragma once
// Draws the play field as the main camera sees it: every live sprite, trail, particle
// system and mesh, back to front by sorting layer, then order in layer.

#include <SDL.h>

#include <string>
#include <string_view>
#include <vector>

#include "engine/backend/sdl/Letterbox.h"
#include "engine/backend/sdl/SdlSpriteBatch.h"
#include "engine/backend/sdl/SdlSpriteCache.h"
#include "engine/core/Math.h"

namespace engine {

class Camera;
class MeshRenderer;
class ParticleSystem;
class Renderer;
class SpriteRenderer;
class TrailRenderer;

// World points to output pixels through one camera and the window's letterbox.
class WorldView {
public:
    WorldView(const Camera& camera, const Letterbox& box);
    Vec2 ToOutput(Vec3 world) const;
    // Output pixels per world unit.
    float pixelsPerUnit() const { return _pixelsPerUnit; }
    float pixelsPerSpritePixel(float spritePixelsPerUnit) const { return _pixelsPerUnit / spritePixelsPerUnit; }

private:
    const Camera& _camera;
    const Letterbox& _box;
    float _pixelsPerUnit;
};

class SdlWorldRenderer {
public:
    // Layers listed here draw in this order; any other layer after them, by name.
    static constexpr std::string_view kLayerOrder[] = {"Background", "Default", "Foreground", "Effect"};

    explicit SdlWorldRenderer(SDL_Renderer* renderer) : _renderer(renderer), _sprites(renderer), _batch(renderer) {}

    // Draws with the main camera; nothing without one. With `glow`, each sprite is drawn a
    // second time, larger and additive: the bloom pass.
    void Draw(const Letterbox& box, bool glow);
    SdlSpriteCache& sprites() { return _sprites; }

private:
    // The live renderers in drawing order, into _sorted.
    void SortRenderers();

    void DrawSprite(const WorldView& view, const SpriteRenderer& sprite, bool glow);
    void DrawTrail(const WorldView& view, const TrailRenderer& trail);
    // Every particle in one call: textured with the system's sprite, flat when it has none or
    // its art is missing.
    void DrawParticles(const WorldView& view, const ParticleSystem& particles);
    // The mesh of the renderer's MeshFilter with its main texture, tinted by "_Color"; the
    // placeholder colour when that texture has no art, untextured when it has no texture.
    void DrawMesh(const WorldView& view, const MeshRenderer& renderer);

    SDL_Renderer* _renderer;
    SdlSpriteCache _sprites;
    SdlSpriteBatch _batch;
    Sprite _meshTexture;
    struct SortKey {
        size_t rank;             // of the layer in kLayerOrder
        std::string_view layer;  // the name, for layers after those
        int order;               // in layer
        size_t index;            // in the renderer list
        Renderer* renderer;
    };
    std::vector<SortKey> _sortKeys;
    std::vector<Renderer*> _sorted;
    std::vector<SDL_Vertex> _vertices;
    std::vector<int> _indices;
};

}  // namespace engine
