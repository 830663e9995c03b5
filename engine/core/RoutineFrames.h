#pragma once
// Where routine frames live. Hits start short routines all through play (a stun, a flash),
// so frames come from free lists by size class and go back to them when the routine ends:
// a steady frame starts routines without touching the heap. Builds with AddressSanitizer take
// every frame from the heap instead, so a frame used after its routine ended is still caught.

#include <cstddef>

namespace engine::detail {

// Memory for a frame of `size` bytes, aligned as operator new aligns.
void* AllocateRoutineFrame(std::size_t size);
// Gives back a frame from AllocateRoutineFrame with the same `size`.
void FreeRoutineFrame(void* frame, std::size_t size) noexcept;

}  // namespace engine::detail
