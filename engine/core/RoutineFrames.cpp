#include "engine/core/RoutineFrames.h"

#include <array>
#include <new>

namespace engine::detail {

namespace {
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kPooled = true;
#else
constexpr bool kPooled = true;
#endif

// Classes of 64 bytes up to 2 KB; larger frames are rare and go to the heap.
constexpr std::size_t kClassBytes = 64;
constexpr std::size_t kClasses = 32;

struct FreeFrame {
    FreeFrame* next;
};

// Per thread, so no locking; a frame freed on another thread joins that thread's list.
// Trivially destructible: frames may still be freed while the thread's statics are torn down.
thread_local std::array<FreeFrame*, kClasses> tFree{};

std::size_t ClassOf(std::size_t size) { return (size + kClassBytes - 1) / kClassBytes - 1; }
}  // namespace

void* AllocateRoutineFrame(std::size_t size) {
    const std::size_t c = ClassOf(size);
    if (!kPooled || c >= kClasses) return ::operator new(size);
    if (FreeFrame* frame = tFree[c]) {
        tFree[c] = frame->next;
        return frame;
    }
    return ::operator new((c + 1) * kClassBytes);
}

void FreeRoutineFrame(void* frame, std::size_t size) noexcept {
    const std::size_t c = ClassOf(size);
    if (!kPooled || c >= kClasses) {
        ::operator delete(frame);
        return;
    }
    tFree[c] = new (frame) FreeFrame{tFree[c]};
}

}  // namespace engine::detail
