#pragma once
// The game's one shared random number generator, for content choices that need no seed of their
// own (a spawn angle, a skin). Tests seed it to make a run repeatable. Frame thread only.

#include <cstdint>

namespace engine {

/// A uniform whole number from `minInclusive` up to but not including `maxExclusive`;
/// `minInclusive` when the range is empty.
int RandomRange(int minInclusive, int maxExclusive);
/// A uniform number from `min` to `max`.
float RandomRange(float min, float max);
/// Restarts the sequence.
void SeedSharedRandom(std::uint32_t seed);

}  // namespace engine
