// Memory of tween nodes: whole cache lines, recycled on free lists instead of going back to the heap.
#pragma once
#include <cstddef>

namespace engine::detail {

/// Blocks of whole cache lines, one free list per size. A freed block is the next one handed out of
/// its size, so the thousands of tweens made and ended each second reuse memory that is still in the
/// cache and stay packed in a few chunks. Blocks are never handed back to the heap: the lists hold at
/// most as many as were in use at once. Single-threaded, as the scene is.
class TweenBlocks {
public:
    static constexpr std::size_t kLine = 64;
    /// A block of at least `bytes`, aligned to kLine.
    static void* Take(std::size_t bytes);
    /// Returns a block Take gave for the same `bytes`.
    static void Give(void* block, std::size_t bytes);
};

/// The allocator std::allocate_shared gets for tween nodes (node and counts in one block).
template <class T> struct TweenBlockAllocator {
    using value_type = T;
    static_assert(alignof(T) <= TweenBlocks::kLine, "tween blocks are aligned to a cache line at most");
    TweenBlockAllocator() = default;
    template <class U> TweenBlockAllocator(const TweenBlockAllocator<U>&) {}
    T* allocate(std::size_t n) { return static_cast<T*>(TweenBlocks::Take(n * sizeof(T))); }
    void deallocate(T* p, std::size_t n) { TweenBlocks::Give(p, n * sizeof(T)); }
    template <class U> bool operator==(const TweenBlockAllocator<U>&) const { return true; }
};

} // namespace engine::detail
