#pragma once
// The configuration lookup of a scene: finds the configuration of a template name or of a scene
// object, falling back to the default configuration of the name's kind.

#include "core/config/Config.h"
#include "core/config/IPrefabConfiguration.h"

#include <string_view>
#include <vector>

namespace engine {
class GameObject;
}

namespace tarnwell::core {

class IPrefabConfigurationProvider {
public:
    virtual ~IPrefabConfigurationProvider() = default;

    /// GetConfigFor of the object's clean name, lower-cased; no object (or a destroyed one) looks
    /// up the empty name.
    [[nodiscard]] virtual const IPrefabConfiguration* GetConfigFor(
        const engine::GameObject* object) const = 0;

    /// The configuration of the lower-cased name, else of "default." + the name's kind (the text
    /// between its first two dots). None after the warning "<name> has no configuration.".
    /// Configurations live as long as the application; the pointer may be kept.
    [[nodiscard]] virtual const IPrefabConfiguration* GetConfigFor(std::string_view name) const = 0;

    /// Every configuration that stores the key, in registration order, made anew on each call.
    [[nodiscard]] virtual std::vector<const IPrefabConfiguration*> GetAllConfigWith(Config config) const = 0;
};

}  // namespace tarnwell::core
