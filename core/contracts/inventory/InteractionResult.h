#pragma once
// Outcome codes of store and inventory operations; each has its feedback texts in the game settings.

#include <cstdint>

namespace tarnwell::core {

enum class InteractionResult : std::int32_t {
    OperationFailed = 0,
    Error = 1,
    AlreadyOwned = 2,
    InsuficientFunds = 3,
    FailedToConnect = 4,
    Success = 5,
    ItemAlreadyEquiped = 6,
    ItemNotEquiped = 7,
    EmptyInventory = 8,
    NoAvailableSlots = 9,
    WeaponNotOwnedForOrdnance = 10,
    MustEquipOneItem = 11,
    PurchaseFailed = 12,
    NoNetworkConnection = 13,
};

}  // namespace tarnwell::core
