// The mix's last stage: quiet passages come back at the level they had before the mixer's
// headroom; a peak that would pass the ceiling is held under it from its first sample, and
// the gain eases back afterwards.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "engine/backend/sdl/MixLimiter.h"

namespace enginetest {
namespace {

constexpr int kRate = 44100;
const int kCeiling = static_cast<int>(std::lround(engine::MixLimiter::kCeiling * 32768.0f));

// A stereo sine at `level` of full scale, as the mixer leaves it (at its headroom).
std::vector<int16_t> MixedSine(float level, int frames) {
    std::vector<int16_t> out;
    for (int i = 0; i < frames; ++i) {
        const float v = level * engine::MixLimiter::kHeadroom * std::sin(static_cast<float>(i) * 0.05f) * 32767.0f;
        out.push_back(static_cast<int16_t>(std::lround(v)));
        out.push_back(static_cast<int16_t>(std::lround(-v)));
    }
    return out;
}

int Peak(const std::vector<int16_t>& samples, size_t from = 0) {
    int peak = 0;
    for (size_t i = from; i < samples.size(); ++i) peak = std::max(peak, std::abs(static_cast<int>(samples[i])));
    return peak;
}

TEST(MixLimiterTest, AQuietMixComesBackAtItsOwnLevel) {
    engine::MixLimiter limiter(kRate, 2);
    std::vector<int16_t> samples = MixedSine(0.5f, 2000);
    const std::vector<int16_t> before = samples;
    limiter.Process(samples.data(), samples.size());
    for (size_t i = 0; i < samples.size(); ++i) EXPECT_NEAR(samples[i], 2 * before[i], 1) << i;
    EXPECT_FLOAT_EQ(limiter.gain(), 1.0f);
}

TEST(MixLimiterTest, ALoudMixStaysUnderTheCeilingFromItsFirstPeak) {
    for (const float level : {0.95f, 1.3f, 1.99f}) {
        SCOPED_TRACE(level);
        engine::MixLimiter limiter(kRate, 2);
        std::vector<int16_t> samples = MixedSine(level, 4000);
        limiter.Process(samples.data(), samples.size());
        EXPECT_LE(Peak(samples), kCeiling);
        EXPECT_GT(Peak(samples), kCeiling * 9 / 10) << "held at the ceiling, not far below it";
    }
}

TEST(MixLimiterTest, TheGainEasesBackAfterAPeak) {
    engine::MixLimiter limiter(kRate, 2);
    std::vector<int16_t> loud = MixedSine(1.8f, 500);
    limiter.Process(loud.data(), loud.size());
    const float held = limiter.gain();
    EXPECT_LT(held, 0.6f);
    std::vector<int16_t> quiet = MixedSine(0.2f, kRate / 20);  // 50 ms
    limiter.Process(quiet.data(), quiet.size());
    EXPECT_GT(limiter.gain(), held);
    EXPECT_LT(limiter.gain(), 1.0f) << "not back at once";
    std::vector<int16_t> rest = MixedSine(0.2f, kRate);  // ten release times
    limiter.Process(rest.data(), rest.size());
    EXPECT_NEAR(limiter.gain(), 1.0f, 1e-3f);
}

}  // namespace
}  // namespace enginetest
