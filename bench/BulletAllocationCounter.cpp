#include "bench/BulletAllocationCounter.h"

#include "bench/AllocationCounter.h"

#include <LinearMath/btAlignedAllocator.h>

#include <atomic>
#include <cstdlib>

namespace {

std::atomic<long> allocations{0};

// The library's default pairs malloc with free too, so blocks it took before counting began are
// freed alike.
void* CountedAlloc(std::size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    bench::TracePhysicsAllocation();
    return std::malloc(size);
}

void PlainFree(void* p) {
    std::free(p);
}

}  // namespace

namespace bench {

void CountBulletAllocations() {
    btAlignedAllocSetCustom(CountedAlloc, PlainFree);
}

long BulletAllocations() {
    return allocations.load(std::memory_order_relaxed);
}

}  // namespace bench
