#include "core/prefabs/PrefabKind.h"

#include "core/config/CleanName.h"
#include "core/records/GamePrefabTypeName.h"

#include <string>

namespace tarnwell::core {

bool IsPrefabType(std::string_view name, GamePrefabType type) {
    const std::string marker = "." + ToLowerInvariant(GamePrefabTypeName(type));
    return ToLowerInvariant(name).find(marker) != std::string::npos;
}

}  // namespace tarnwell::core
