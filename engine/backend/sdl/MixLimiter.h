#pragma once
// The last stage of the mix. SDL_mixer adds the channels into 16-bit samples and clips what
// goes past full scale, so the channels are mixed at half level (kHeadroom) and this stage
// brings the mix back up, turning the gain down at once on a peak that would pass the
// ceiling and easing it back over a tenth of a second. The mix never reaches full scale
// unless the channels' sum, at half level, already did.

#include <cstddef>
#include <cstdint>

namespace engine {

class MixLimiter {
public:
    static constexpr float kHeadroom = 0.5f;  // what the channels are mixed at
    static constexpr float kCeiling = 0.89f;  // -1 dBFS
    static constexpr float kReleaseSeconds = 0.1f;

    MixLimiter(int rate, int channels);
    // Interleaved samples of whole frames, in place.
    void Process(int16_t* samples, size_t count);
    float gain() const { return _gain; }

private:
    int _channels;
    float _release;  // share of the way back to full gain per frame
    float _gain = 1.0f;
};

}  // namespace engine
