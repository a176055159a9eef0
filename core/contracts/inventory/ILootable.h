#pragma once
// The loot a damageable hands over: drops for hits, and the loot of the killing hit.

namespace tarnwell::core {

class ILootable {
public:
    virtual ~ILootable() = default;

    /// Generates the loot for a kill by a hit of `weightedAmount` damage.
    virtual void GenerateLoot(float weightedAmount) = 0;
    /// Drops the loot of a hit that did not kill.
    virtual void DropDamageLoot() = 0;
};

}  // namespace tarnwell::core
