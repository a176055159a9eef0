#include "engine/time/SizeClassPool.h"

#include "engine/time/SizeClassLists.h"

#include <new>

#if defined(__SANITIZE_ADDRESS__)
#define TARNWELL_POOL_OFF 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TARNWELL_POOL_OFF 1
#endif
#endif

namespace engine {

static_assert(SizeClassPool::kLargest == SizeClassLists::kLargest);

namespace {
#ifndef TARNWELL_POOL_OFF
// Never destroyed: a block cut from a thread's slabs may outlive the thread, or be freed at the
// program's end after thread-local storage is gone.
SizeClassLists& ThreadLists() {
    thread_local SizeClassLists* lists = new SizeClassLists;
    return *lists;
}
#endif
}  // namespace

void* SizeClassPool::Allocate(std::size_t size) {
#ifndef TARNWELL_POOL_OFF
    if (size != 0 && size <= kLargest)
        return ThreadLists().Allocate(size);
#endif
    return ::operator new(size);
}

void SizeClassPool::Free(void* block, std::size_t size) noexcept {
    if (block == nullptr)
        return;
#ifndef TARNWELL_POOL_OFF
    if (size != 0 && size <= kLargest) {
        ThreadLists().Free(block, size);
        return;
    }
#endif
    ::operator delete(block, size);
}

}  // namespace engine
