#pragma once
// Counts heap allocations twice: at the global operator new, and at libc's malloc family,
// which this program takes over from libc by symbol interposition (so allocations made
// inside SDL, SQLite, Box2D or libstdc++'s own C calls count too). Include it from exactly
// one source file of a benchmark program.

#include <benchmark/benchmark.h>

#include <atomic>
#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <new>
#include <string>

// clang's x86 headers (pulled in by SDL) declare posix_memalign again without noexcept; seen
// before the definition below, the system's declaration stays the first, and clang accepts it.
#if __has_include(<mm_malloc.h>)
#include <mm_malloc.h>
#endif

namespace og::bench {
inline uint64_t gAllocations = 0;
inline std::atomic<uint64_t> gMallocs{0};  // libc calls may come from library threads
// operator new calls made by the program so far.
inline uint64_t AllocationCount() { return gAllocations; }
// malloc, calloc, realloc and aligned allocations made by the program so far.
inline uint64_t MallocCount() { return gMallocs.load(std::memory_order_relaxed); }

// Both counts over a stretch of steady work, reported per unit of that work.
class AllocationMeter {
public:
    AllocationMeter() : _news(AllocationCount()), _mallocs(MallocCount()) {}

    // Runs work that is not part of what is measured (a wait for the GPU, say) uncounted.
    template <class Work>
    void Exclude(Work&& work) {
        const uint64_t news = AllocationCount();
        const uint64_t mallocs = MallocCount();
        work();
        _news += AllocationCount() - news;
        _mallocs += MallocCount() - mallocs;
    }

    // Sets `<unit>` counters for both counts; fails the benchmark when asked to hold at
    // zero and something allocated.
    void Report(benchmark::State& state, uint64_t units, const char* unit, bool mustBeZero) const {
        const uint64_t news = AllocationCount() - _news;
        const uint64_t mallocs = MallocCount() - _mallocs;
        const double per = units ? static_cast<double>(units) : 1.0;
        state.counters[std::string("news/") + unit] = static_cast<double>(news) / per;
        state.counters[std::string("mallocs/") + unit] = static_cast<double>(mallocs) / per;
        if (mustBeZero && (news > 0 || mallocs > 0))
            state.SkipWithError(("allocated on the heap in the steady state: " + std::to_string(news) + " news, " +
                                 std::to_string(mallocs) + " mallocs in " + std::to_string(units) + " " + unit + "s")
                                    .c_str());
    }

private:
    uint64_t _news;
    uint64_t _mallocs;
};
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
