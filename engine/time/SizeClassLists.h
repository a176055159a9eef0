#pragma once
// The free lists behind SizeClassPool, one set per thread: blocks of sizes rounded up to 16
// bytes, cut in a row from 64 KiB slabs and reused last freed first. The slabs go with the
// lists; the pool's lists are never destroyed, since their blocks may be held anywhere.

#include <array>
#include <cstddef>
#include <vector>

namespace engine {

class SizeClassLists {
public:
    SizeClassLists() = default;
    ~SizeClassLists();
    SizeClassLists(const SizeClassLists&) = delete;
    SizeClassLists& operator=(const SizeClassLists&) = delete;

    static constexpr std::size_t kStep = 16;
    static constexpr std::size_t kLargest = 512;
    static constexpr std::size_t kSlabBytes = 64 * 1024;

    /// A block for 1 to kLargest bytes, aligned to kStep.
    [[nodiscard]] void* Allocate(std::size_t size);
    /// Takes back a block of `Allocate(size)`.
    void Free(void* block, std::size_t size) noexcept;

private:
    static constexpr std::size_t kClasses = kLargest / kStep;
    struct FreeBlock {
        FreeBlock* next;
    };
    static std::size_t ClassOf(std::size_t size) { return (size + kStep - 1) / kStep - 1; }

    std::array<FreeBlock*, kClasses> free_{};
    std::array<char*, kClasses> slab_{};
    std::array<std::size_t, kClasses> slabLeft_{};
    std::vector<void*> slabs_;
};

}  // namespace engine
