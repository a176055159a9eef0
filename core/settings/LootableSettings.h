#pragma once
// Loot tuning; stored and read by nobody.

namespace tarnwell::core {

struct LootableSettings {
    bool SelectRandom = false;
};

}  // namespace tarnwell::core
