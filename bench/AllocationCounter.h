#pragma once
// Counts calls of the global operator new, for benchmarks that must not allocate per frame.
// Linked into every benchmark program (bench/AllocationCounter.cpp replaces the allocator).
//
// With TARNWELL_TRACE_ALLOCATIONS set in the environment, the call stack of every allocation made
// between TraceFrom() and TraceTo() is recorded, and at exit the most frequent ones are printed on
// stderr with their source lines (the value, when a number, is how many; 10 by default). Run one
// benchmark at a time (--benchmark_filter) so that the stacks belong to it. With
// TARNWELL_TRACE_PHYSICS_ALLOCATIONS instead, the physics library's allocations are traced.

namespace bench {

/// Calls of operator new since the program started.
[[nodiscard]] long Allocations();

/// Starts recording the call stacks of allocations (only when tracing is asked for).
void TraceFrom();
/// Stops recording them.
void TraceTo();
/// Records the calling stack as an allocation of the physics library (its counting allocator
/// calls it), when those are the ones traced.
void TracePhysicsAllocation();

}  // namespace bench
