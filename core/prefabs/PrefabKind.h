#pragma once
// The kind test of template names: a name is of a kind when, lower-cased, it contains a dot
// followed by the kind's lower-cased name anywhere (containment, not a suffix test), so
// "Droid.unitActor" is a unit actor and "PlayerCyberPunk.PlayerUnitActor" is not.

#include "core/prefabs/GamePrefabType.h"

#include <string_view>

namespace tarnwell::core {

[[nodiscard]] bool IsPrefabType(std::string_view name, GamePrefabType type);

}  // namespace tarnwell::core
