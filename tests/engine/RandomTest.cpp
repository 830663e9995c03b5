// The engine random source: reproducible, and the ranges its contract promises.

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <iterator>
#include <set>
#include <stdexcept>
#include <vector>

#include "engine/core/Random.h"
#include "engine/runtime/Runtime.h"

namespace {

using engine::Random;
using engine::Runtime;

TEST(RandomTest, TheSameSeedGivesTheSameSequence) {
    Random a(1234);
    Random b(1234);
    // A neighbouring seed has to give a different stream.
    Random c(1235);
    bool differs = false;
    for (int i = 0; i < 200; ++i) {
        const uint64_t x = a.NextU64();
        EXPECT_EQ(x, b.NextU64());
        // Once a difference is found, the short circuit stops drawing from c, which does not
        // matter as one difference is enough.
        differs = differs || x != c.NextU64();
        // Both ranges are drawn from a and b in the same order, so the generators stay in step for
        // the next round.
        EXPECT_EQ(a.Range(0, 1000), b.Range(0, 1000));
        EXPECT_EQ(a.Range(-1.0f, 1.0f), b.Range(-1.0f, 1.0f));
    }
    EXPECT_TRUE(differs);
}

TEST(RandomTest, ReseedingRestartsTheSequence) {
    Random r(99);
    std::vector<uint64_t> first;
    for (int i = 0; i < 10; ++i) first.push_back(r.NextU64());
    r.Seed(99);
    for (int i = 0; i < 10; ++i) EXPECT_EQ(r.NextU64(), first[static_cast<size_t>(i)]);
}

TEST(RandomTest, TheGlobalSourceIsTheLiveRuntimesAndEachRuntimeStartsFresh) {
    EXPECT_THROW(Random::Global(), std::logic_error) << "no runtime is live";
    // A default-constructed source has a fixed start, which gives the value a fresh runtime must
    // produce first.
    const uint64_t unseeded = Random().NextU64();
    Runtime outer;
    EXPECT_EQ(&Random::Global(), &outer.random());
    // Moves the outer source away from the default start, so that inheriting it would show in the
    // inner runtime.
    outer.random().Seed(99);
    {
        Runtime inner;
        EXPECT_EQ(&Random::Global(), &inner.random());
        EXPECT_EQ(Random::Global().NextU64(), unseeded) << "not the outer runtime's seeded stream";
    }
    EXPECT_EQ(&Random::Global(), &outer.random()) << "the outer runtime's source is back";
    // Still the first draw after Seed(99): the inner runtime used up none of the outer one's
    // numbers.
    EXPECT_EQ(Random::Global().NextU64(), Random(99).NextU64());
}

struct IntRange {
    int min;
    int maxExclusive;
};

class IntRangeTest : public ::testing::TestWithParam<IntRange> {};

TEST_P(IntRangeTest, StaysInsideTheHalfOpenRangeAndReachesBothEnds) {
    const auto [min, max] = GetParam();
    // A fixed seed makes the outcome repeatable, so full coverage cannot fail by chance from run
    // to run.
    Random r(7);
    std::set<int> seen;
    for (int i = 0; i < 5000; ++i) {
        const int v = r.Range(min, max);
        ASSERT_GE(v, min);
        ASSERT_LT(v, max);
        seen.insert(v);
    }
    // As every value was checked to be in range, a matching count means none is missing. The
    // widest range here has 37 values against 5000 draws.
    EXPECT_EQ(seen.size(), static_cast<size_t>(max - min)) << "every value of a small range turns up";
}

INSTANTIATE_TEST_SUITE_P(Ranges, IntRangeTest,
                         ::testing::Values(IntRange{0, 10}, IntRange{-5, 5}, IntRange{3, 4}, IntRange{-3, -1},
                                           IntRange{0, 2}, IntRange{100, 137}));

// No error for a range without values: the first argument comes back, so Range(7, 3) gives 7.
TEST(RandomTest, AnEmptyOrReversedIntRangeGivesItsMinimum) {
    Random r(1);
    EXPECT_EQ(r.Range(5, 5), 5);
    EXPECT_EQ(r.Range(7, 3), 7);
    EXPECT_EQ(r.Range(-2, -9), -2);
}

TEST(RandomTest, TheWidestIntRangeStaysInBounds) {
    Random r(3);
    bool negative = false;
    bool positive = false;
    for (int i = 0; i < 1000; ++i) {
        // The width is 4294967295, which does not fit in an int, so computing it with int
        // subtraction would overflow.
        const int v = r.Range(INT_MIN, INT_MAX);
        ASSERT_LT(v, INT_MAX);
        negative = negative || v < 0;
        positive = positive || v > 0;
    }
    EXPECT_TRUE(negative && positive);
}

// Seeds whose first raw draw has its top 24 bits (all that Value uses) all ones, and all zeros.
struct ExtremeSeeds {
    uint64_t top = 0;
    uint64_t bottom = 0;
};
const ExtremeSeeds& FindExtremeSeeds() {
    static const ExtremeSeeds found = [] {
        ExtremeSeeds seeds;
        bool haveTop = false;
        bool haveBottom = false;
        for (uint64_t seed = 0; !haveTop || !haveBottom; ++seed) {
            // Shifting a 64-bit draw right by 40 leaves its top 24 bits.
            const uint64_t bits = Random(seed).NextU64() >> 40;
            if (bits == 0xFFFFFF && !haveTop) {
                seeds.top = seed;
                haveTop = true;
            }
            if (bits == 0 && !haveBottom) {
                seeds.bottom = seed;
                haveBottom = true;
            }
        }
        return seeds;
    }();
    return found;
}

// Unlike IntRange, both ends belong to the range, and equal ends are valid.
struct FloatRange {
    float min;
    float max;
};

// Includes pairs whose float arithmetic rounds past or short of the upper end.
constexpr FloatRange kFloatRanges[] = {{0.0f, 1.0f},     {-1.0f, 1.0f},    {-3.3f, -1.1f},
                                       {0.065f, 1.271f}, {0.078f, 0.217f}, {2.0f, 2.0f}};

class FloatRangeTest : public ::testing::TestWithParam<FloatRange> {};

TEST_P(FloatRangeTest, StaysInsideTheClosedRange) {
    const auto [min, max] = GetParam();
    Random r(11);
    for (int i = 0; i < 5000; ++i) {
        const float v = r.Range(min, max);
        ASSERT_GE(v, min);
        ASSERT_LE(v, max);
    }
}

INSTANTIATE_TEST_SUITE_P(Ranges, FloatRangeTest, ::testing::ValuesIn(kFloatRanges));

// One test for the whole table: finding the seeds takes a noticeable fraction of a second.
TEST(RandomTest, FloatRangeReachesBothEndsExactly) {
    const ExtremeSeeds& seeds = FindExtremeSeeds();
    // The largest 24-bit value must map to exactly 1, not just below it, or the upper end of a
    // range could never be reached.
    EXPECT_EQ(Random(seeds.top).Value(), 1.0f);
    EXPECT_EQ(Random(seeds.bottom).Value(), 0.0f);
    for (const auto& [min, max] : kFloatRanges) {
        SCOPED_TRACE(::testing::Message() << "[" << min << ", " << max << "]");
        // Exact equality is intended: min plus the scaled width may round to a neighbour of max,
        // and the result must still be max itself.
        EXPECT_EQ(Random(seeds.top).Range(min, max), max);
        EXPECT_EQ(Random(seeds.bottom).Range(min, max), min);
    }
}

TEST(RandomTest, ValueIsBetweenZeroAndOne) {
    Random r(13);
    for (int i = 0; i < 5000; ++i) {
        const float v = r.Value();
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
    }
}

TEST(RandomTest, InsideUnitSphereStaysInsideAndFillsEveryOctant) {
    Random r(17);
    std::set<int> octants;
    for (int i = 0; i < 2000; ++i) {
        const engine::Vec3 p = r.InsideUnitSphere();
        // The small allowance covers rounding in the length calculation.
        ASSERT_LE(p.Length(), 1.0f + 1e-6f);
        // Packs the three signs into a number from 0 to 7, one per octant: x and z positive with y
        // negative gives 1 + 4 = 5.
        octants.insert((p.x > 0) | ((p.y > 0) << 1) | ((p.z > 0) << 2));
    }
    EXPECT_EQ(octants.size(), 8u);
}

TEST(RandomTest, NextBytesFillsExactlyTheAskedCount) {
    Random a(21);
    Random b(21);
    uint8_t buffer[13];
    // A marker value, so that a write past the requested 11 bytes shows up in the last two.
    std::fill(std::begin(buffer), std::end(buffer), uint8_t{0xAB});
    a.NextBytes(buffer, 11);
    const uint64_t first = b.NextU64();
    const uint64_t second = b.NextU64();
    // Eleven bytes take one whole draw and three bytes of the next, lowest byte first. Byte 9, for
    // example, is the second draw shifted right by 8.
    for (int i = 0; i < 8; ++i) EXPECT_EQ(buffer[i], static_cast<uint8_t>(first >> (8 * i)));
    for (int i = 8; i < 11; ++i) EXPECT_EQ(buffer[i], static_cast<uint8_t>(second >> (8 * (i - 8))));
    EXPECT_EQ(buffer[11], 0xAB);
    EXPECT_EQ(buffer[12], 0xAB);
}

}  // namespace
