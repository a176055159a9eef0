#pragma once
// Files the writer makes for ChestPayoutFuzz: the payout records a chest's credit leaves, of money
// alone, of gems and weapons, and of weapons alone.

#include "progress/ChestPayoutRecord.h"

#include <string>
#include <utility>
#include <vector>

namespace fuzz {

inline std::vector<std::pair<std::string, std::vector<std::uint8_t>>> ChestPayoutSeeds() {
    using tarnwell::progress::ChestPayoutRecord;
    using tarnwell::progress::StoredPayout;
    const engine::Guid chest = engine::Guid::Parse("6f1c2a3b-4d5e-4f60-8a7b-9c0d1e2f3a4b").value();
    const auto bytes = [](const StoredPayout& payout) { return ChestPayoutRecord().Encode(payout).Value(); };
    return {
        {"money", bytes({chest, 120, 3, 270, 3, {}})},
        {"gems-and-weapons", bytes({chest, 0, 1, 0, 6, {"Rifle.weapon", "Shotgun.weapon"}})},
        {"weapon", bytes({chest, 50, 0, 50, 0, {"Sniper.weapon"}})},
    };
}

}  // namespace fuzz
