#include "engine/backend/sdl/SdlScreenEffects.h"

#include <algorithm>
#include <cmath>

#include "engine/backend/sdl/SdlDraw.h"
#include "engine/backend/sdl/SdlWorldRenderer.h"
#include "engine/render/Camera.h"

namespace engine {

namespace {
// Sides of a ring's polygon: enough that none strays more than kSideTolerance pixels from
// the circle, from kMinSegments to kRingSegments. A unit's small death ripple needs a
// handful; a planet hit's wide ring the most.
constexpr int kRingSegments = 48;
constexpr int kMinSegments = 8;
constexpr float kSideTolerance = 0.25f;  // output pixels
constexpr float kPi = 3.14159265f;
// The ring's width and opacity per unit of amplitude; a 0.125 wave is a bold ring, a
// 0.005 one a faint ripple.
constexpr float kWidthPerAmplitude = 2.0f;
constexpr float kMinWidth = 0.03f;  // world units
constexpr float kAlphaPerAmplitude = 4.0f;
constexpr float kMinAlpha = 0.25f;

int RingSegments(float radiusPixels) {
    if (radiusPixels <= kSideTolerance) return kMinSegments;
    const float perSide = 2.0f * std::acos(1.0f - kSideTolerance / radiusPixels);  // angle one side may span
    return std::clamp(static_cast<int>(std::ceil(2.0f * kPi / perSide)), kMinSegments, kRingSegments);
}
}  // namespace

SdlScreenEffects::~SdlScreenEffects() {
    if (_white) SDL_DestroyTexture(_white);
}

SDL_Texture* SdlScreenEffects::White(SDL_Renderer* renderer) {
    if (_whiteOf == renderer) return _white;
    if (_white) SDL_DestroyTexture(_white);
    _whiteOf = renderer;
    _white = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, 1, 1);
    const Uint32 white = 0xFFFFFFFF;
    if (_white && SDL_UpdateTexture(_white, nullptr, &white, sizeof white) != 0) {
        SDL_DestroyTexture(_white);
        _white = nullptr;  // drawn untextured then
    }
    if (_white) SDL_SetTextureBlendMode(_white, SDL_BLENDMODE_BLEND);
    return _white;
}

void SdlScreenEffects::PlayShockWave(const ShockWaveRequest& wave) {
    if (wave.radius > 0.0f && wave.speed > 0.0f) _waves.push_back({wave, 0.0f});
}

void SdlScreenEffects::Advance(float seconds) {
    for (Wave& w : _waves) w.age += seconds;
    std::erase_if(_waves, [](const Wave& w) { return w.age * w.request.speed >= w.request.radius; });
}

void SdlScreenEffects::Draw(SDL_Renderer* renderer, const Letterbox& box) {
    const Camera* camera = Camera::main();
    if (!camera || _waves.empty()) return;
    const WorldView view(*camera, box);
    SDL_Texture* white = White(renderer);
    for (const Wave& w : _waves) {
        const float radius = w.age * w.request.speed;
        const float progress = radius / w.request.radius;
        const float width = std::max(kMinWidth, w.request.amplitude * kWidthPerAmplitude);
        const float alpha =
            std::clamp(std::max(kMinAlpha, w.request.amplitude * kAlphaPerAmplitude), 0.0f, 1.0f) * (1.0f - progress);
        const int segments = RingSegments((radius + width) * view.pixelsPerUnit());
        const SDL_Color edge = ToSdlColor({1, 1, 1, 0});
        const SDL_Color middle = ToSdlColor({1, 1, 1, alpha});
        _vertices.clear();
        _indices.clear();
        // Three rings of vertices: inner edge, middle, outer edge; clear at both edges.
        for (int i = 0; i <= segments; ++i) {
            const float angle = 2.0f * kPi * static_cast<float>(i) / static_cast<float>(segments);
            const Vec3 dir{std::cos(angle), std::sin(angle), 0};
            for (const auto& [r, c] : {std::pair{std::max(0.0f, radius - width), edge}, std::pair{radius, middle},
                                       std::pair{radius + width, edge}}) {
                const Vec2 p = view.ToOutput(w.request.worldCenter + dir * r);
                _vertices.push_back({{p.x, p.y}, c, {0.5f, 0.5f}});
            }
            if (i == 0) continue;
            const int b = 3 * i;
            for (int k = 0; k < 2; ++k)
                for (int index : {b - 3 + k, b - 2 + k, b + k, b - 2 + k, b + 1 + k, b + k}) _indices.push_back(index);
        }
        SDL_RenderGeometry(renderer, white, _vertices.data(), static_cast<int>(_vertices.size()), _indices.data(),
                           static_cast<int>(_indices.size()));
    }
}

}  // namespace engine
