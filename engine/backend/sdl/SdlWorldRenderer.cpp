#include "engine/backend/sdl/SdlWorldRenderer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <tuple>

#include "engine/backend/sdl/SdlDraw.h"
#include "engine/backend/sdl/SdlMeshGeometry.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TrailRenderer.h"

namespace engine {

namespace {
constexpr Color kPlaceholder{1.0f, 0.0f, 1.0f, 0.6f};
constexpr float kGlowScale = 1.2f;
constexpr float kGlowAlpha = 0.35f;

// Where a texture scrolled by `offset` (in texture sizes) shows along one side: one span,
// or two where it wraps. Fractions of the quad, then of the texture (from its start).
struct Span {
    float from, to, uvFrom, uvTo;
};
struct Spans {
    std::array<Span, 2> span;
    size_t count;
    const Span* begin() const { return span.data(); }
    const Span* end() const { return span.data() + count; }
};
Spans SpansOf(float offset) {
    const float f = offset - std::floor(offset);
    if (f == 0.0f) return {{{{0, 1, 0, 1}, {}}}, 1};
    return {{{{0, 1 - f, f, 1}, {1 - f, 1, 0, f}}}, 2};
}

// A textured quad whose texture is shifted by `offset`, wrapping around: up to four pieces,
// each handed to `piece` with its corners and its part of the texture.
// Corners counter-clockwise from the bottom-left; the offset's y runs up the picture.
template <class Piece>
void ForEachScrolledPiece(const std::array<Vec2, 4>& c, Vec2 offset, Piece&& piece) {
    auto at = [&](float s, float t) {
        return Vec2{c[0].x + (c[1].x - c[0].x) * s + (c[3].x - c[0].x) * t,
                    c[0].y + (c[1].y - c[0].y) * s + (c[3].y - c[0].y) * t};
    };
    for (const Span& x : SpansOf(offset.x))
        for (const Span& y : SpansOf(offset.y))
            piece(std::array<Vec2, 4>{at(x.from, y.from), at(x.to, y.from), at(x.to, y.to), at(x.from, y.to)},
                  UvRect{x.uvFrom, 1.0f - y.uvTo, x.uvTo, 1.0f - y.uvFrom});
}

size_t LayerRank(std::string_view layer) {
    const auto& order = SdlWorldRenderer::kLayerOrder;
    return static_cast<size_t>(std::find(std::begin(order), std::end(order), layer) - std::begin(order));
}

// The tint of a trail or mesh: its material's "_Color" when set, else white.
Color MaterialColor(const Renderer& renderer) {
    return renderer.material().HasProperty("_Color") ? renderer.material().GetColor("_Color") : Color::White();
}

// What a material's fade and rim flash make of a tint: "_Alpha" scales its alpha, and a
// "_RimPower" above 0 adds the art once more, tinted by "_RimColor" at that strength: a flash
// of the rim colour where the art is light (a stand-in for the phone's rim-light shader).
struct MaterialLook {
    Color tint;
    std::optional<Color> rim;
};
MaterialLook LookOf(const Material& material, Color tint) {
    if (material.HasProperty("_Alpha")) tint.a *= std::clamp(material.GetFloat("_Alpha"), 0.0f, 1.0f);
    const float power = material.HasProperty("_RimPower") ? std::clamp(material.GetFloat("_RimPower"), 0.0f, 1.0f) : 0;
    if (power <= 0.0f || !material.HasProperty("_RimColor")) return {tint, std::nullopt};
    Color rim = material.GetColor("_RimColor");
    rim.a *= power * tint.a;
    return {tint, rim};
}
}  // namespace

WorldView::WorldView(const Camera& camera, const Letterbox& box)
    : _camera(camera),
      _box(box),
      _pixelsPerUnit(box.scale * camera.pixelRect().height / (2.0f * camera.orthographicSize())) {}

Vec2 WorldView::ToOutput(Vec3 world) const {
    const Vec3 screen = _camera.WorldToScreenPoint(world);
    return _box.ScreenToOutput({screen.x, screen.y});
}

void SdlWorldRenderer::SortRenderers() {
    // Keys taken once per renderer, and the list's order as the last key: a plain sort then
    // keeps equal renderers in list order without the buffer a stable sort allocates.
    const auto& all = Renderer::allRenderers();
    _sortKeys.clear();
    for (Renderer* renderer : all) {
        const size_t rank = LayerRank(renderer->sortingLayerName());
        const std::string_view name =
            rank == std::size(kLayerOrder) ? renderer->sortingLayerName() : std::string_view{};
        _sortKeys.push_back({rank, name, renderer->sortingOrder(), _sortKeys.size(), renderer});
    }
    std::sort(_sortKeys.begin(), _sortKeys.end(), [](const SortKey& a, const SortKey& b) {
        return std::tie(a.rank, a.layer, a.order, a.index) < std::tie(b.rank, b.layer, b.order, b.index);
    });
    _sorted.clear();
    for (const SortKey& key : _sortKeys) _sorted.push_back(key.renderer);
}

void SdlWorldRenderer::Draw(const Letterbox& box, bool glow) {
    const Camera* camera = Camera::main();
    if (!camera) return;
    const WorldView view(*camera, box);
    SortRenderers();
    for (Renderer* renderer : _sorted) {
        if (const auto* sprite = dynamic_cast<const SpriteRenderer*>(renderer)) {
            DrawSprite(view, *sprite, glow);
            continue;
        }
        _batch.Flush();
        if (const auto* trail = dynamic_cast<const TrailRenderer*>(renderer))
            DrawTrail(view, *trail);
        else if (const auto* particles = dynamic_cast<const ParticleSystem*>(renderer))
            DrawParticles(view, *particles);
        else if (const auto* mesh = dynamic_cast<const MeshRenderer*>(renderer))
            DrawMesh(view, *mesh);
    }
    _batch.Flush();
}

void SdlWorldRenderer::DrawSprite(const WorldView& view, const SpriteRenderer& renderer, bool glow) {
    const Sprite* sprite = renderer.sprite();
    if (!sprite) return;
    const Transform& t = renderer.transform();
    const Vec2 half = renderer.worldSize() * 0.5f;
    const Vec3 position = t.position();
    const Quat rotation = t.rotation();
    // Flips mirror the quad itself, so a scrolled texture mirrors with it.
    const float fx = renderer.flipX() ? -1.0f : 1.0f;
    const float fy = renderer.flipY() ? -1.0f : 1.0f;
    auto corners = [&](float grow) {
        std::array<Vec2, 4> out;
        const std::array<Vec2, 4> local{{{-1, -1}, {1, -1}, {1, 1}, {-1, 1}}};
        for (size_t i = 0; i < 4; ++i) {
            const Vec3 p{local[i].x * fx * half.x * grow, local[i].y * fy * half.y * grow, 0};
            out[i] = view.ToOutput(position + rotation * p);
        }
        return out;
    };
    const Vec3 scale = t.lossyScale();
    const float drawScale =
        view.pixelsPerSpritePixel(sprite->pixelsPerUnit) * std::max(std::abs(scale.x), std::abs(scale.y));
    SDL_Texture* texture = _sprites.Texture(*sprite, drawScale);
    const MaterialLook look = LookOf(renderer.material(), renderer.color());
    const Color tint = look.tint;
    if (!texture) {
        _batch.Flush();
        DrawQuad(_renderer, nullptr, corners(1.0f),
                 {kPlaceholder.r, kPlaceholder.g, kPlaceholder.b, kPlaceholder.a * tint.a});
        return;
    }
    const Vec2 offset = renderer.material().mainTextureOffset();
    const std::array<Vec2, 4> art = corners(1.0f);
    const std::array<Vec2, 4> grown = glow ? corners(kGlowScale) : art;
    _batch.Begin(texture, {art, grown});
    ForEachScrolledPiece(art, offset, [&](const auto& quad, UvRect uv) { _batch.AddArt(quad, tint, uv); });
    if (look.rim)
        ForEachScrolledPiece(art, offset, [&](const auto& quad, UvRect uv) { _batch.AddLight(quad, *look.rim, uv); });
    if (glow) {
        const Color halo{tint.r, tint.g, tint.b, tint.a * kGlowAlpha};
        ForEachScrolledPiece(grown, offset, [&](const auto& quad, UvRect uv) { _batch.AddLight(quad, halo, uv); });
    }
}

void SdlWorldRenderer::DrawTrail(const WorldView& view, const TrailRenderer& trail) {
    const auto& points = trail.points();
    if (points.size() < 2) return;
    const Color color = MaterialColor(trail);
    const float halfWidth = trail.width() * view.pixelsPerUnit() * 0.5f;
    _vertices.clear();
    _indices.clear();
    const size_t n = points.size();
    for (size_t i = 0; i < n; ++i) {
        const Vec2 here = view.ToOutput(points[i].position);
        const Vec2 before = view.ToOutput(points[i == 0 ? 0 : i - 1].position);
        const Vec2 after = view.ToOutput(points[i + 1 == n ? i : i + 1].position);
        Vec2 along{after.x - before.x, after.y - before.y};
        const float length = std::max(along.Length(), 1e-4f);
        const Vec2 normal{-along.y / length, along.x / length};
        // Oldest first: the strip widens and grows opaque towards the newest point.
        const float f = static_cast<float>(i) / static_cast<float>(n - 1);
        const SDL_Color c = ToSdlColor({color.r, color.g, color.b, color.a * f});
        const float w = halfWidth * f;
        _vertices.push_back({{here.x + normal.x * w, here.y + normal.y * w}, c, {0, 0}});
        _vertices.push_back({{here.x - normal.x * w, here.y - normal.y * w}, c, {0, 0}});
        if (i == 0) continue;
        const int b = static_cast<int>(2 * i);
        for (int index : {b - 2, b - 1, b, b - 1, b + 1, b}) _indices.push_back(index);
    }
    SDL_RenderGeometry(_renderer, nullptr, _vertices.data(), static_cast<int>(_vertices.size()), _indices.data(),
                       static_cast<int>(_indices.size()));
}

void SdlWorldRenderer::DrawParticles(const WorldView& view, const ParticleSystem& system) {
    const auto& particles = system.particles();
    if (particles.empty()) return;
    SDL_Texture* texture = nullptr;
    if (const Sprite* sprite = system.sprite()) {
        // One texture serves the whole system: rasterised for its largest particle.
        const auto largest = std::max_element(particles.begin(), particles.end(),
                                              [](const Particle& a, const Particle& b) { return a.size < b.size; });
        const float side = std::max(sprite->rect.width, sprite->rect.height);
        texture = _sprites.Texture(*sprite, largest->size * view.pixelsPerUnit() / side);
    }
    _vertices.clear();
    _indices.clear();
    for (const Particle& p : particles) {
        const Vec2 centre = view.ToOutput(p.position);
        const float h = p.size * view.pixelsPerUnit() * 0.5f;
        const SDL_Color c = ToSdlColor(p.color);
        const int b = static_cast<int>(_vertices.size());
        // Bottom-left first, counter-clockwise on screen; the texture's top row is up.
        _vertices.push_back({{centre.x - h, centre.y + h}, c, {0, 1}});
        _vertices.push_back({{centre.x + h, centre.y + h}, c, {1, 1}});
        _vertices.push_back({{centre.x + h, centre.y - h}, c, {1, 0}});
        _vertices.push_back({{centre.x - h, centre.y - h}, c, {0, 0}});
        for (int index : {b, b + 1, b + 2, b, b + 2, b + 3}) _indices.push_back(index);
    }
    SDL_RenderGeometry(_renderer, texture, _vertices.data(), static_cast<int>(_vertices.size()), _indices.data(),
                       static_cast<int>(_indices.size()));
}

void SdlWorldRenderer::DrawMesh(const WorldView& view, const MeshRenderer& renderer) {
    const auto* filter = renderer.gameObject().GetComponent<MeshFilter>();
    const Mesh* mesh = filter ? filter->sharedMesh() : nullptr;
    if (!mesh || mesh->quadCount() == 0) return;
    const MaterialLook look = LookOf(renderer.material(), MaterialColor(renderer));
    Color color = look.tint;
    SDL_Texture* texture = nullptr;
    if (const Texture* source = renderer.mainTexture()) {
        // A texture is a sprite of no atlas; the member keeps the name's buffer between frames.
        _meshTexture.name = source->path;
        _meshTexture.rect = {0, 0, static_cast<float>(source->width), static_cast<float>(source->height)};
        const float scale =
            MeshTexelScale(view, renderer.transform(), *mesh, {_meshTexture.rect.width, _meshTexture.rect.height});
        texture = _sprites.Texture(_meshTexture, scale);
        if (!texture) color = {kPlaceholder.r, kPlaceholder.g, kPlaceholder.b, kPlaceholder.a * color.a};
    }
    _vertices.clear();
    _indices.clear();
    AppendMesh(view, renderer.transform(), *mesh, ToSdlColor(color), texture != nullptr, _vertices, _indices);
    const auto draw = [&] {
        SDL_RenderGeometry(_renderer, texture, _vertices.data(), static_cast<int>(_vertices.size()), _indices.data(),
                           static_cast<int>(_indices.size()));
    };
    draw();
    if (!look.rim || !texture) return;
    for (SDL_Vertex& vertex : _vertices) vertex.color = ToSdlColor(*look.rim);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_ADD);
    draw();
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
}

}  // namespace engine
