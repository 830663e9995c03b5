#pragma once
// Heap allocations over a stretch of a benchmark (counted as CountEveryAllocation.h says).
// Include it from exactly one source file of a benchmark program.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

#include "CountEveryAllocation.h"

namespace og::bench {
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
