#pragma once
// Counts the physics library's own allocations, which go through its aligned allocator and
// malloc rather than operator new (so the allocation counter does not see them).

namespace bench {

/// Routes the physics library's allocations through a counting allocator from now on.
void CountBulletAllocations();

/// The physics library's allocations since CountBulletAllocations().
[[nodiscard]] long BulletAllocations();

}  // namespace bench
