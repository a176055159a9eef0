/*
 * Routes sizes of 1 to 512 bytes to the calling thread's lists for the arena, and others to the
 * global heap. Free repeats Allocate's size test, so both must see the same size. With the pool
 * off, everything uses the heap.
 */
#include "engine/time/SizeClassPool.h"

#include "engine/time/SizeClassLists.h"

#include <array>
#include <new>

#if defined(__SANITIZE_ADDRESS__)
#define TARNWELL_POOL_OFF 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TARNWELL_POOL_OFF 1
#endif
#endif

namespace engine {

// Sizes up to this bound index the lists' per-class arrays; a larger bound here would run past
// them.
static_assert(SizeClassPool::kLargest == SizeClassLists::kLargest);

namespace {
#ifdef TARNWELL_POOL_OFF
thread_local std::size_t heapServed = 0;
#else
// Never destroyed: a block cut from a thread's slabs may outlive the thread, or be freed at the
// program's end after thread-local storage is gone.
SizeClassLists& ThreadLists(SizeClassPool::Arena arena) {
    thread_local std::array<SizeClassLists*, static_cast<size_t>(SizeClassPool::Arena::kCount)> lists{};
    SizeClassLists*& mine = lists[static_cast<size_t>(arena)];
    if (mine == nullptr)
        mine = new SizeClassLists;
    return *mine;
}
#endif
}  // namespace

void* SizeClassPool::Allocate(std::size_t size, [[maybe_unused]] Arena arena) {
#ifndef TARNWELL_POOL_OFF
    // Zero must not reach the lists: its class index would wrap around to a huge number.
    if (size != 0 && size <= kLargest)
        return ThreadLists(arena).Allocate(size);
#else
    if (size != 0 && size <= kLargest)
        ++heapServed;
#endif
    return ::operator new(size);
}

std::size_t SizeClassPool::HeapServedBlocks() {
#ifdef TARNWELL_POOL_OFF
    return heapServed;
#else
    return 0;
#endif
}

void SizeClassPool::Free(void* block, std::size_t size, [[maybe_unused]] Arena arena) noexcept {
    if (block == nullptr)
        return;
#ifndef TARNWELL_POOL_OFF
    if (size != 0 && size <= kLargest) {
        // The block joins the freeing thread's list, whichever thread allocated it.
        ThreadLists(arena).Free(block, size);
        return;
    }
#endif
    ::operator delete(block);
}

}  // namespace engine
