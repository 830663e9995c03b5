#pragma once
// Counts heap allocations twice: at the global operator new, and at libc's malloc family,
// which this program takes over from libc by symbol interposition (so allocations made
// inside SDL, SQLite, Box2D or libstdc++'s own C calls count too). Include it from exactly
// one source file of a program; read the counts through HeapCounter.h.

#include <atomic>
#include <cerrno>
#include <cstddef>
#include <cstdlib>
#include <new>

// clang's x86 headers (pulled in by SDL) declare posix_memalign again without noexcept; seen
// before the definition below, the system's declaration stays the first, and clang accepts it.
#if __has_include(<mm_malloc.h>)
#include <mm_malloc.h>
#endif

#include "HeapCounter.h"

// GCC cannot see that the deletes below pair with this new.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
    ++og::bench::gAllocations;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

// glibc's own entry points, which its public names forward to.
extern "C" {
void* __libc_malloc(std::size_t size);
void* __libc_calloc(std::size_t count, std::size_t size);
void* __libc_realloc(void* p, std::size_t size);
void* __libc_memalign(std::size_t alignment, std::size_t size);
void __libc_free(void* p);
}

namespace og::bench {
inline void CountMalloc() { gMallocs.fetch_add(1, std::memory_order_relaxed); }
}  // namespace og::bench

extern "C" {
void* malloc(std::size_t size) noexcept {
    og::bench::CountMalloc();
    return __libc_malloc(size);
}
void* calloc(std::size_t count, std::size_t size) noexcept {
    og::bench::CountMalloc();
    return __libc_calloc(count, size);
}
void* realloc(void* p, std::size_t size) noexcept {
    og::bench::CountMalloc();
    return __libc_realloc(p, size);
}
void free(void* p) noexcept { __libc_free(p); }
void* memalign(std::size_t alignment, std::size_t size) noexcept {
    og::bench::CountMalloc();
    return __libc_memalign(alignment, size);
}
void* aligned_alloc(std::size_t alignment, std::size_t size) noexcept {
    og::bench::CountMalloc();
    return __libc_memalign(alignment, size);
}
int posix_memalign(void** out, std::size_t alignment, std::size_t size) noexcept {
    if (alignment % sizeof(void*) != 0 || (alignment & (alignment - 1)) != 0) return EINVAL;
    og::bench::CountMalloc();
    void* p = __libc_memalign(alignment, size);
    if (!p) return ENOMEM;
    *out = p;
    return 0;
}
}
