#pragma once
// The program's heap allocations so far, counted by CountEveryAllocation.h (included in
// exactly one of its source files).

#include <atomic>
#include <cstddef>
#include <cstdint>

namespace og::bench {
inline uint64_t gAllocations = 0;
inline std::atomic<uint64_t> gMallocs{0};  // libc calls may come from library threads
// operator new calls made by the program so far.
inline uint64_t AllocationCount() { return gAllocations; }
// malloc, calloc, realloc and aligned allocations made by the program so far.
inline uint64_t MallocCount() { return gMallocs.load(std::memory_order_relaxed); }
}  // namespace og::bench
