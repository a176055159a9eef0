/*
 * Builds the errors for the templated reads in the header: MissingKey and WrongType log a line and
 * return it as an error, and Broken turns such an error into an exception without logging again.
 */
#include "core/config/IPrefabConfiguration.h"

#include "engine/log/Log.h"

namespace tarnwell::core {

engine::Error IPrefabConfiguration::MissingKey(Config config) {
    std::string message = "Failed to return configuration for: " + std::string(ToString(config));
    engine::Log::Error("{0}", message);
    return {engine::ErrorCode::NotFound, std::move(message)};
}

engine::Error IPrefabConfiguration::WrongType(Config config) {
    std::string message = std::string(ToString(config)) + " is of the wrong type";
    engine::Log::Error("{0}", message);
    return {engine::ErrorCode::Unreadable, std::move(message)};
}

ConfigurationError IPrefabConfiguration::Broken(Config config, const engine::Error& error) {
    // The code alone tells the two cases apart, so MissingKey must stay the one that answers
    // NotFound.
    const auto failure = error.code == engine::ErrorCode::NotFound ? ConfigurationFailure::MissingKey
                                                                   : ConfigurationFailure::WrongType;
    return ConfigurationError(failure, config, error.message);
}

}  // namespace tarnwell::core
