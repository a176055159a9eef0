#pragma once
// Memory for the objects a level makes and frees many times a second: components, scene objects
// and the frames of tasks. Blocks of one size class are cut from 64 KiB slabs and reused through
// a free list, so that objects made together lie together in memory and a frame that walks them
// reads few cache lines and pages. Each thread keeps its own lists; slabs are never given back,
// so a block may be freed on any thread. Under AddressSanitizer every block comes from the
// ordinary heap instead, so that a use after free is still caught.

#include <cstddef>
#include <new>

namespace engine {

class SizeClassPool {
public:
    /// Blocks larger than this come from the ordinary heap.
    static constexpr std::size_t kLargest = 512;
    /// Kinds of objects walked apart keep apart: a walk over components does not step over
    /// task frames of the same size, nor the other way round.
    enum class Arena { SceneObjects, TaskFrames, kCount };

    /// A block of at least `size` bytes, aligned for any type.
    [[nodiscard]] static void* Allocate(std::size_t size, Arena arena);
    /// Gives back a block of `Allocate(size, arena)`; `size` and `arena` must be those asked for.
    static void Free(void* block, std::size_t size, Arena arena) noexcept;
    /// Blocks of pooled sizes this thread took from the heap because the pool is off (under
    /// AddressSanitizer); always 0 otherwise. Counted just before each heap call, so that an
    /// allocation hook inside it can tell such a block, which a player's build takes from a slab,
    /// from an allocation of its own.
    [[nodiscard]] static std::size_t HeapServedBlocks();
};

/// Gives a class (and the classes made from it) pooled memory: `struct C : PooledAllocation {}`.
/// Over-aligned types take the ordinary aligned heap.
struct PooledAllocation {
    static void* operator new(std::size_t size) {
        return SizeClassPool::Allocate(size, SizeClassPool::Arena::SceneObjects);
    }
    static void operator delete(void* block, std::size_t size) noexcept {
        SizeClassPool::Free(block, size, SizeClassPool::Arena::SceneObjects);
    }
    static void* operator new(std::size_t, void* place) noexcept { return place; }
    static void operator delete(void*, void*) noexcept {}
    static void* operator new(std::size_t size, std::align_val_t align) {
        return ::operator new(size, align);
    }
    // The unsized global forms: compilers without sized deallocation (clang's default) declare
    // only those.
    static void operator delete(void* block, std::size_t, std::align_val_t align) noexcept {
        ::operator delete(block, align);
    }
};

}  // namespace engine
