/*
 * Draws numbers from one Mersenne Twister, made on first use with a random seed, so both
 * RandomRange overloads advance the same sequence and seeding restarts it for both.
 */
#include "engine/scene/SharedRandom.h"

#include <random>

namespace engine {
namespace {

std::mt19937& Generator() {
    static std::mt19937 generator{std::random_device{}()};
    return generator;
}

}  // namespace

int RandomRange(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive)
        return minInclusive;
    // The distribution includes both its ends, hence the minus one: 0 and 3 give 0, 1 or 2.
    return std::uniform_int_distribution<int>(minInclusive, maxExclusive - 1)(Generator());
}

float RandomRange(float min, float max) {
    if (max <= min)
        return min;
    return std::uniform_real_distribution<float>(min, max)(Generator());
}

void SeedSharedRandom(std::uint32_t seed) {
    Generator().seed(seed);
}

}  // namespace engine
