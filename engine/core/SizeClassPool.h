#pragma once
// Blocks by size class, carved one after another from large slabs and kept on a free list
// per thread when given back: objects made in a row lie side by side in memory, and a block
// given back serves the next one of its class without the heap. Slabs stay for the life of
// the process. A slab starts on a cache line when the class size is a multiple of one, so
// every block of such a class does too. Builds with AddressSanitizer take every block from the heap instead, so a
// block used after it was given back is still caught.

#include <array>
#include <cstddef>
#include <new>

namespace engine::detail {

template <std::size_t kClassBytes, std::size_t kClasses>
class SizeClassPool {
    static_assert(kClassBytes % alignof(std::max_align_t) == 0);

public:
    // Memory for `size` bytes, aligned as operator new aligns.
    static void* Allocate(std::size_t size) {
        const std::size_t c = ClassOf(size);
        if (!kPooled || c >= kClasses) return ::operator new(size);
        Lists& lists = tLists;
        if (FreeBlock* block = lists.free[c]) {
            lists.free[c] = block->next;
            return block;
        }
        const std::size_t bytes = (c + 1) * kClassBytes;
        if (lists.end[c] - lists.next[c] < static_cast<std::ptrdiff_t>(bytes)) {
            const std::size_t slab = bytes * kBlocksPerSlab;
            lists.next[c] = static_cast<std::byte*>(::operator new (slab, std::align_val_t{kSlabAlignment}));
            lists.end[c] = lists.next[c] + slab;
        }
        void* block = lists.next[c];
        lists.next[c] += bytes;
        return block;
    }

    // Gives back a block from Allocate with the same `size`.
    static void Free(void* block, std::size_t size) noexcept {
        const std::size_t c = ClassOf(size);
        if (!kPooled || c >= kClasses) {
            ::operator delete(block);
            return;
        }
        tLists.free[c] = new (block) FreeBlock{tLists.free[c]};
    }

private:
#if defined(__SANITIZE_ADDRESS__)
    static constexpr bool kPooled = false;
#else
    static constexpr bool kPooled = true;
#endif
    static constexpr std::size_t kBlocksPerSlab = 64;
    static constexpr std::size_t kCacheLine = 64;
    static constexpr std::size_t kSlabAlignment =
        kClassBytes % kCacheLine == 0 ? kCacheLine : alignof(std::max_align_t);

    struct FreeBlock {
        FreeBlock* next;
    };
    // Trivially destructible: blocks may still be given back while a thread's statics go.
    struct Lists {
        std::array<FreeBlock*, kClasses> free{};
        std::array<std::byte*, kClasses> next{};
        std::array<std::byte*, kClasses> end{};
    };
    static thread_local inline Lists tLists{};

    // Size 0 wraps round to past the last class, so it goes to the heap.
    static std::size_t ClassOf(std::size_t size) { return (size + kClassBytes - 1) / kClassBytes - 1; }
};

}  // namespace engine::detail
