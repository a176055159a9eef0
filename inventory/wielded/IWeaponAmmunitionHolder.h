#pragma once
// A component of a weapon object that carries the weapon's ammunition; a weapon item made from
// the object takes its records from it, and its reload event names it as the raiser.

#include "inventory/items/AmmunitionList.h"

#include <memory>

namespace tarnwell::inventory {

class IWeaponAmmunitionHolder {
public:
    virtual ~IWeaponAmmunitionHolder() = default;
    /// The weapon's stocks; none when the object carries none.
    [[nodiscard]] virtual std::shared_ptr<AmmunitionList> Ammunition() const = 0;
};

}  // namespace tarnwell::inventory
