#pragma once
// Finds the newest task of an owner by the owner's address, for a scheduler that links the tasks
// of one owner through their records. Open addressing in one array, so that owners coming and
// going allocate nothing once the array has grown to the most owners with tasks at one time.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

class TaskOwnerIndex {
public:
    static constexpr std::uint32_t kNone = ~std::uint32_t{0};

    /// The slot of the owner's newest task, or `kNone` for an owner without tasks.
    [[nodiscard]] std::uint32_t Find(const void* owner) const;
    /// Makes `slot` the owner's newest task, adding the owner if it had none.
    void Set(const void* owner, std::uint32_t slot);
    /// Forgets the owner; an unknown one is ignored.
    void Erase(const void* owner);
    void Clear();

private:
    struct Cell {
        const void* owner = nullptr;
        std::uint32_t slot = kNone;
    };

    [[nodiscard]] std::size_t Home(const void* owner) const;
    /// The cell holding `owner`, or the empty cell where it would go.
    [[nodiscard]] std::size_t Probe(const void* owner) const;
    void Grow();

    std::vector<Cell> cells_;  // a power of two long and at most half full
    std::size_t count_ = 0;
};

}  // namespace engine
