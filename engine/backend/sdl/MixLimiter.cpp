/*
 * Finds each frame's peak, derives one gain for all its channels so their balance holds, and
 * writes the scaled samples back. The gain carries over between Process calls, so consecutive
 * buffers join smoothly.
 */
#include "engine/backend/sdl/MixLimiter.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace engine {

namespace {
constexpr float kFullScale = 32768.0f;
constexpr float kMakeup = 1.0f / MixLimiter::kHeadroom;
}  // namespace

MixLimiter::MixLimiter(int rate, int channels)
    : _channels(std::max(channels, 1)),
      _release(1.0f - std::exp(-1.0f / (kReleaseSeconds * static_cast<float>(rate)))) {}

void MixLimiter::Process(int16_t* samples, size_t count) {
    const auto channels = static_cast<size_t>(_channels);
    for (size_t frame = 0; frame + channels <= count; frame += channels) {
        int peak = 0;
        // Widened to int first, because the magnitude of -32768 does not fit in 16 bits.
        for (size_t c = 0; c < channels; ++c) peak = std::max(peak, std::abs(static_cast<int>(samples[frame + c])));
        const float level = static_cast<float>(peak) * kMakeup / kFullScale;
        // A peak of 16384 doubles to level 1.0, so the gain may be at most 0.89.
        const float allowed = level > kCeiling ? kCeiling / level : 1.0f;
        _gain = std::min(allowed, _gain + (1.0f - _gain) * _release);
        for (size_t c = 0; c < channels; ++c) {
            const float out = static_cast<float>(samples[frame + c]) * kMakeup * _gain;
            samples[frame + c] = static_cast<int16_t>(std::lround(std::clamp(out, -kFullScale, kFullScale - 1.0f)));
        }
    }
}

}  // namespace engine
