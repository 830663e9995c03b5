#include "engine/core/RoutineFrames.h"

#include "engine/core/SizeClassPool.h"

namespace engine::detail {

namespace {
// Classes of 64 bytes up to 2 KB; larger frames are rare and go to the heap.
using FramePool = SizeClassPool<64, 32>;
}  // namespace

void* AllocateRoutineFrame(std::size_t size) { return FramePool::Allocate(size); }

void FreeRoutineFrame(void* frame, std::size_t size) noexcept { FramePool::Free(frame, size); }

}  // namespace engine::detail
