#pragma once
// Replaces the global allocator with one that counts allocations. Include it from exactly
// one source file of a benchmark program.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <new>

namespace og::bench {
inline uint64_t gAllocations = 0;
// Heap allocations made by the program so far.
inline uint64_t AllocationCount() { return gAllocations; }
}  // namespace og::bench

// GCC cannot see that the deletes below pair with this new.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
    ++og::bench::gAllocations;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
