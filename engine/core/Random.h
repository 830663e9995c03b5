#pragma once
// The engine's one random source (xoshiro256**). Every result is derived from the raw
// 64-bit stream by our own arithmetic, so a seed gives the same game on any compiler.

#include <cstddef>
#include <cstdint>

#include "engine/core/Math.h"

namespace engine {

class Random {
public:
    explicit Random(uint64_t seed = 0) { Seed(seed); }

    // The live runtime's source, which every game system draws from; throws
    // std::logic_error when no runtime is live. New code uses Runtime::random().
    static Random& Global();

    void Seed(uint64_t seed);
    uint64_t NextU64();
    // Integer in [min, maxExclusive); returns min when the range is empty.
    int Range(int min, int maxExclusive);
    // Float in [min, max], both ends reachable.
    float Range(float min, float max);
    // Float in [0, 1].
    float Value();
    Vec3 InsideUnitSphere();
    void NextBytes(uint8_t* out, size_t count);

private:
    uint64_t _s[4]{};
};

}  // namespace engine
