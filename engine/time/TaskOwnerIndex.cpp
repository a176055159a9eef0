/*
 * Maps an owner's address to a slot by linear probing. A search walks from the hashed home cell to
 * a match or an empty cell, so Set keeps half the cells empty and Erase closes gaps. Null marks an
 * empty cell and cannot be an owner.
 */
#include "engine/time/TaskOwnerIndex.h"

#include <utility>

namespace engine {

std::size_t TaskOwnerIndex::Home(const void* owner) const {
    // Owners are heap blocks: the low bits say little, so they are mixed in from above.
    auto x = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(owner));
    x ^= x >> 33;
    x *= 0xff51afd7ed558ccdULL;
    x ^= x >> 33;
    return static_cast<std::size_t>(x) & (cells_.size() - 1);
}

std::size_t TaskOwnerIndex::Probe(const void* owner) const {
    const std::size_t mask = cells_.size() - 1;
    std::size_t i = Home(owner);
    while (cells_[i].owner != nullptr && cells_[i].owner != owner) i = (i + 1) & mask;
    return i;
}

std::uint32_t TaskOwnerIndex::Find(const void* owner) const {
    // Before the first Set there are no cells for Probe to read.
    if (count_ == 0)
        return kNone;
    const Cell& cell = cells_[Probe(owner)];
    return cell.owner == owner ? cell.slot : kNone;
}

void TaskOwnerIndex::Set(const void* owner, std::uint32_t slot) {
    // Grows before probing, since growth moves cells: of 16 cells, 8 may fill, and the next Set
    // doubles them.
    if ((count_ + 1) * 2 > cells_.size())
        Grow();
    Cell& cell = cells_[Probe(owner)];
    if (cell.owner == nullptr) {
        cell.owner = owner;
        ++count_;
    }
    cell.slot = slot;
}

void TaskOwnerIndex::Erase(const void* owner) {
    if (count_ == 0)
        return;
    const std::size_t mask = cells_.size() - 1;
    std::size_t hole = Probe(owner);
    if (cells_[hole].owner != owner)
        return;
    // Later cells of the run move back into the hole unless that would put one before its home.
    for (std::size_t next = (hole + 1) & mask; cells_[next].owner != nullptr; next = (next + 1) & mask) {
        const std::size_t home = Home(cells_[next].owner);
        // The second case is a wrapped run: with hole 14 and next 1, home 15 stays but home 14
        // moves.
        const bool staysPut = hole <= next ? (hole < home && home <= next) : (hole < home || home <= next);
        if (staysPut)
            continue;
        cells_[hole] = cells_[next];
        hole = next;
    }
    cells_[hole] = Cell{};
    --count_;
}

void TaskOwnerIndex::Clear() {
    // With no cells left, the next Set starts again at 16.
    cells_.clear();
    count_ = 0;
}

void TaskOwnerIndex::Grow() {
    std::vector<Cell> old(cells_.empty() ? 16 : cells_.size() * 2);
    // Swapped first so that Probe rehashes with the new size.
    old.swap(cells_);
    for (const Cell& cell : old) {
        if (cell.owner != nullptr)
            cells_[Probe(cell.owner)] = cell;
    }
}

}  // namespace engine
