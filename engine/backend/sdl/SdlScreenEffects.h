#pragma once
// The desktop's screen effects: a shock wave is an expanding translucent ring over the
// play field (a stand-in for the phone's ring distortion), bloom an additive glow pass
// the world renderer adds to each sprite. Waves run on unscaled time.

#include <SDL.h>

#include <vector>

#include "engine/backend/sdl/Letterbox.h"
#include "engine/render/ScreenEffects.h"

namespace engine {

class SdlScreenEffects final : public ScreenEffects {
public:
    SdlScreenEffects() = default;
    ~SdlScreenEffects() override;
    SdlScreenEffects(const SdlScreenEffects&) = delete;
    SdlScreenEffects& operator=(const SdlScreenEffects&) = delete;

    void PlayShockWave(const ShockWaveRequest& wave) override;
    void SetBloomEnabled(bool enabled) override { _bloom = enabled; }
    bool bloomEnabled() const override { return _bloom; }

    // Moves every wave on; a wave ends when it reaches its largest radius.
    void Advance(float seconds);
    // Draws the live waves through the main camera; nothing without one.
    void Draw(SDL_Renderer* renderer, const Letterbox& box);
    size_t activeWaves() const { return _waves.size(); }

private:
    struct Wave {
        ShockWaveRequest request;
        float age = 0.0f;  // seconds
    };
    // One white texel the rings are drawn with: SDL's software renderer takes a scratch
    // surface from the heap for every untextured blended triangle, not for textured ones.
    SDL_Texture* White(SDL_Renderer* renderer);

    std::vector<Wave> _waves;
    SDL_Renderer* _whiteOf = nullptr;
    SDL_Texture* _white = nullptr;
    std::vector<SDL_Vertex> _vertices;
    std::vector<int> _indices;
    bool _bloom = false;
};

}  // namespace engine
