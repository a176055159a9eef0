#include "core/prefabs/PrefabKind.h"

#include "core/config/CleanName.h"
#include "core/prefabs/GamePrefabTypeName.h"

#include <string>

namespace tarnwell::core {

bool IsPrefabType(std::string_view name, GamePrefabType type) {
    // "." and the kind's name anywhere, case ignored.
    const std::string_view kind = GamePrefabTypeName(type);
    for (size_t dot = name.find('.'); dot != std::string_view::npos; dot = name.find('.', dot + 1)) {
        if (EqualsIgnoringCase(name.substr(dot + 1, kind.size()), kind))
            return true;
    }
    return false;
}

}  // namespace tarnwell::core
