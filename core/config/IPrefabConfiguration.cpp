#include "core/config/IPrefabConfiguration.h"

#include "engine/log/Log.h"

namespace tarnwell::core {

ConfigurationError IPrefabConfiguration::MissingKey(Config config) {
    const std::string message = "Failed to return configuration for: " + std::string(ToString(config));
    engine::Log::Error("{0}", message);
    return ConfigurationError(ConfigurationFailure::MissingKey, config, message);
}

ConfigurationError IPrefabConfiguration::WrongType(Config config) {
    const std::string message = std::string(ToString(config)) + " is of the wrong type";
    engine::Log::Error("{0}", message);
    return ConfigurationError(ConfigurationFailure::WrongType, config, message);
}

}  // namespace tarnwell::core
