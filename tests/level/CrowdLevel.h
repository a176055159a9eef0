#pragma once
// A fight on open floor: the player at the centre of a 29 × 29 level of "Default.terrain", and
// droids on the cells nearest it beyond a free ring, so that it is not walled in.

#include "core/levels/Level.h"
#include "tests/level/LevelRun.h"

#include <algorithm>
#include <cstddef>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace tarnwell_testing {

/// `droids` droids (at most every cell beyond the ring), nearest first.
inline std::shared_ptr<tarnwell::core::Level> CrowdLevel(const std::string& name, int droids) {
    constexpr int kSize = 29;
    constexpr int kCentre = kSize / 2;
    constexpr int kFreeRadius = 4;
    auto distance = [](int r, int c) {
        return (r - kCentre) * (r - kCentre) + (c - kCentre) * (c - kCentre);
    };
    std::vector<std::pair<int, int>> cells;
    for (int r = 0; r < kSize; ++r)
        for (int c = 0; c < kSize; ++c)
            if (distance(r, c) >= kFreeRadius * kFreeRadius)
                cells.emplace_back(r, c);
    std::stable_sort(cells.begin(), cells.end(), [&](const auto& a, const auto& b) {
        return distance(a.first, a.second) < distance(b.first, b.second);
    });
    cells.resize(std::min(cells.size(), static_cast<std::size_t>(std::max(droids, 0))));

    auto level = EmptyLevel(name);
    for (std::size_t r = 0; r < kSize; ++r)
        for (std::size_t c = 0; c < kSize; ++c) level->Map().At(r, c) = "Default.terrain";
    level->Enemies().At(kCentre, kCentre) = "PlayerCyberPunk.PlayerUnitActor";
    for (const auto& [r, c] : cells)
        level->Enemies().At(static_cast<std::size_t>(r), static_cast<std::size_t>(c)) =
            "EnemyDroid.unitActor";
    return level;
}

}  // namespace tarnwell_testing
