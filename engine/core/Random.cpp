#include "engine/core/Random.h"

#include <algorithm>

#include "engine/core/Installed.h"

namespace engine {

namespace {
uint64_t SplitMix64(uint64_t& state) {
    uint64_t z = (state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}
uint64_t Rotl(uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }
}  // namespace

Random& Random::Global() { return Installed<Random>::Require("the random source"); }

void Random::Seed(uint64_t seed) {
    uint64_t state = seed;
    for (auto& s : _s) s = SplitMix64(state);
}

uint64_t Random::NextU64() {
    const uint64_t result = Rotl(_s[1] * 5, 7) * 9;
    const uint64_t t = _s[1] << 17;
    _s[2] ^= _s[0];
    _s[3] ^= _s[1];
    _s[1] ^= _s[2];
    _s[0] ^= _s[3];
    _s[2] ^= t;
    _s[3] = Rotl(_s[3], 45);
    return result;
}

int Random::Range(int min, int maxExclusive) {
    if (maxExclusive <= min) return min;
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - min);
    // Reject the top sliver of the stream so every value is equally likely.
    const uint64_t limit = UINT64_MAX - UINT64_MAX % span;
    uint64_t draw = NextU64();
    while (draw >= limit) draw = NextU64();
    return static_cast<int>(min + static_cast<int64_t>(draw % span));
}

float Random::Value() {
    // 24 random bits over 2^24 - 1 so that 1.0 is reachable.
    return static_cast<float>(NextU64() >> 40) / 16777215.0f;
}

float Random::Range(float min, float max) {
    const float t = Value();
    // min + (max - min) * t can round past max or fall short of it at t = 1: pin the ends.
    if (t >= 1.0f) return max;
    const float v = min + (max - min) * t;
    return std::clamp(v, std::min(min, max), std::max(min, max));
}

Vec3 Random::InsideUnitSphere() {
    for (;;) {
        const Vec3 p{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
        if (p.x * p.x + p.y * p.y + p.z * p.z <= 1.0f) return p;
    }
}

void Random::NextBytes(uint8_t* out, size_t count) {
    while (count > 0) {
        uint64_t word = NextU64();
        for (int i = 0; i < 8 && count > 0; ++i, --count) {
            *out++ = static_cast<uint8_t>(word & 0xFF);
            word >>= 8;
        }
    }
}

}  // namespace engine
