#pragma once
// Counts calls of the global operator new, for benchmarks that must not allocate per frame.
// Linked into every benchmark program (bench/AllocationCounter.cpp replaces the allocator).

namespace bench {

/// Calls of operator new since the program started.
[[nodiscard]] long Allocations();

}  // namespace bench
