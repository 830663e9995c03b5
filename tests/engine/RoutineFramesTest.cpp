// Routine frame memory: frames of every size hold their bytes apart, and a frame given
// back is handed out again to a frame of its size class.

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "engine/core/RoutineFrames.h"

namespace enginetest {
namespace {

using engine::detail::AllocateRoutineFrame;
using engine::detail::FreeRoutineFrame;

// Sizes on both sides of the class edges and past the largest class.
constexpr std::size_t kSizes[] = {1, 16, 63, 64, 65, 127, 128, 129, 1000, 2047, 2048, 2049, 5000};

struct Frame {
    std::byte* memory;
    std::size_t size;
    std::byte mark;
};

std::vector<Frame> FillFrames(unsigned char firstMark) {
    std::vector<Frame> frames;
    unsigned char mark = firstMark;
    for (std::size_t size : kSizes)
        for (int copy = 0; copy < 3; ++copy) {
            auto* memory = static_cast<std::byte*>(AllocateRoutineFrame(size));
            EXPECT_EQ(reinterpret_cast<std::uintptr_t>(memory) % alignof(std::max_align_t), 0u) << size;
            frames.push_back({memory, size, std::byte{mark}});
            std::memset(memory, mark++, size);
        }
    return frames;
}

void ExpectIntact(const std::vector<Frame>& frames) {
    for (const Frame& f : frames)
        for (std::size_t i = 0; i < f.size; ++i)
            ASSERT_EQ(f.memory[i], f.mark) << "frame of " << f.size << " bytes overwritten at byte " << i;
}

TEST(RoutineFramesTest, FramesOfEverySizeKeepTheirBytesThroughReuse) {
    std::vector<Frame> first = FillFrames(1);
    ExpectIntact(first);
    // Give back every other frame, then take frames again: reused memory must not overlap
    // the frames still held.
    std::vector<Frame> kept;
    for (std::size_t i = 0; i < first.size(); ++i) {
        if (i % 2 == 0)
            FreeRoutineFrame(first[i].memory, first[i].size);
        else
            kept.push_back(first[i]);
    }
    std::vector<Frame> second = FillFrames(100);
    ExpectIntact(kept);
    ExpectIntact(second);
    for (const auto* group : {&kept, &second})
        for (const Frame& f : *group) FreeRoutineFrame(f.memory, f.size);
}

TEST(RoutineFramesTest, AFrameGivenBackServesTheNextFrameOfItsClass) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "sanitized builds take every frame from the heap";
#else
    void* frame = AllocateRoutineFrame(100);
    FreeRoutineFrame(frame, 100);
    void* again = AllocateRoutineFrame(120);  // same 128-byte class
    EXPECT_EQ(again, frame);
    void* other = AllocateRoutineFrame(60);  // a smaller class
    EXPECT_NE(other, frame);
    FreeRoutineFrame(other, 60);
    FreeRoutineFrame(again, 120);
#endif
}

}  // namespace
}  // namespace enginetest
