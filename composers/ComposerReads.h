#pragma once
// The reads every composer shares.

#include "core/config/IPrefabConfigurationProvider.h"
#include "engine/di/Container.h"
#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"

#include <fmt/format.h>

namespace tarnwell::core {

/// The object's configuration. Without one, the composition fails as its first read of
/// `firstKey` would: the error line, then the configuration error.
inline const IPrefabConfiguration& RequireConfig(engine::GameObject& object, engine::Container& scope,
                                                 Config firstKey) {
    if (const IPrefabConfiguration* config =
            scope.Resolve<IPrefabConfigurationProvider>()->GetConfigFor(&object))
        return *config;
    const std::string message = fmt::format("Failed to return configuration for: {0}", ToString(firstKey));
    engine::Log::Error("{0}", message);
    throw ConfigurationError(ConfigurationFailure::MissingKey, firstKey, message);
}

/// A required key: a missing one fails with the configuration error.
template <class T>
const T& Read(const IPrefabConfiguration& config, Config key) {
    return config.GetConfigurationValue<T>(key);
}

}  // namespace tarnwell::core
