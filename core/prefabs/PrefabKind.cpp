#include "core/prefabs/PrefabKind.h"

#include "core/config/CleanName.h"
#include "core/prefabs/GamePrefabTypeName.h"

#include <string>

namespace tarnwell::core {

bool IsPrefabType(std::string_view name, GamePrefabType type) {
    // Appended, not "." + text: the latter trips a false overlap warning of GCC 12 when optimised.
    std::string marker = ".";
    marker += ToLowerInvariant(GamePrefabTypeName(type));
    return ToLowerInvariant(name).find(marker) != std::string::npos;
}

}  // namespace tarnwell::core
