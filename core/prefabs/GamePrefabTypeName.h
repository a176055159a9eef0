#pragma once
// The declared names of the template kinds: kind markers in template names and bulk-load labels.

#include "core/prefabs/GamePrefabType.h"

#include <array>
#include <optional>
#include <string_view>

namespace tarnwell::core {

inline constexpr int GamePrefabTypeCount = 34;

/// The kind's name exactly as declared ("PlayerUnitActor"): the label of its templates. Throws
/// std::out_of_range for a value that names no kind.
[[nodiscard]] std::string_view GamePrefabTypeName(GamePrefabType type);
/// The kind of an exact declared name; nullopt for anything else.
[[nodiscard]] std::optional<GamePrefabType> ParseGamePrefabType(std::string_view name);

}  // namespace tarnwell::core
