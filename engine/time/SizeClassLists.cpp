/*
 * Serves a block from its class's free list first, else from the class's current slab, taking a
 * new slab when the rest is too short.
 */
#include "engine/time/SizeClassLists.h"

#include <new>

namespace engine {

SizeClassLists::~SizeClassLists() {
    for (void* slab : slabs_) ::operator delete(slab);
}

void* SizeClassLists::Allocate(std::size_t size) {
    // 17 bytes give class 1, whose blocks are 32 bytes.
    const std::size_t c = ClassOf(size);
    if (FreeBlock* block = free_[c]) {
        free_[c] = block->next;
        return block;
    }
    const std::size_t bytes = (c + 1) * kStep;
    if (slabLeft_[c] < bytes) {
        // Grown first, so that push_back cannot throw and leak the new slab.
        slabs_.reserve(slabs_.size() + 1);
        slab_[c] = static_cast<char*>(::operator new(kSlabBytes));
        slabs_.push_back(slab_[c]);
        slabLeft_[c] = kSlabBytes;
    }
    void* block = slab_[c];
    slab_[c] += bytes;
    slabLeft_[c] -= bytes;
    return block;
}

void SizeClassLists::Free(void* block, std::size_t size) noexcept {
    auto* freed = static_cast<FreeBlock*>(block);
    const std::size_t c = ClassOf(size);
    freed->next = free_[c];
    free_[c] = freed;
}

}  // namespace engine
