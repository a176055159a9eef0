#pragma once
// How a chest payout in progress is laid out in "chestpayouts/<identifier>.payout": one
// ChestPayout record of Tarnwell.Framework.Common with the chest, the balances before and after
// the credit and the items given.

#include "engine/io/Guid.h"
#include "engine/io/NrbfRecord.h"
#include "engine/io/SaveStorage.h"

#include <string>
#include <vector>

namespace tarnwell::progress {

struct StoredPayout {
    engine::Guid chest;
    float moneyBefore = 0;
    float gemsBefore = 0;
    float moneyAfter = 0;
    float gemsAfter = 0;
    std::vector<std::string> items;
};

/// The record of a payout of `chest`.
[[nodiscard]] engine::SaveFile ChestPayoutFile(const engine::Guid& chest);
[[nodiscard]] const engine::NrbfRecord<StoredPayout>& ChestPayoutRecord();

}  // namespace tarnwell::progress
