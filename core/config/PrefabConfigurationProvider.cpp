#include "core/config/PrefabConfigurationProvider.h"

#include "core/config/CleanName.h"
#include "engine/log/Log.h"

namespace tarnwell::core {

PrefabConfigurationProvider::PrefabConfigurationProvider(
    std::vector<std::shared_ptr<const IPrefabConfiguration>> configs)
    : configs_(std::move(configs)) {
    for (const auto& config : configs_) {
        const auto [it, added] = config_.emplace(ToLowerInvariant(config->PrefabName()), config.get());
        if (!added) {
            throw ConfigurationError(ConfigurationFailure::DuplicateName, Config::Range,
                                     "Duplicate configuration name: " + config->PrefabName());
        }
    }
}

std::string FallbackConfigName(std::string_view lowerName) {
    const auto firstDot = lowerName.find('.');
    if (firstDot == std::string_view::npos)
        return {};
    std::string_view kind = lowerName.substr(firstDot + 1);
    kind = kind.substr(0, kind.find('.'));
    return "default." + std::string(kind);
}

const IPrefabConfiguration* PrefabConfigurationProvider::GetConfigFor(
    const engine::GameObject* object) const {
    return GetConfigFor(ToLowerInvariant(GetCleanName(object)));
}

const IPrefabConfiguration* PrefabConfigurationProvider::GetConfigFor(std::string_view name) const {
    const std::string lower = ToLowerInvariant(name);
    if (const auto own = config_.find(lower); own != config_.end())
        return own->second;
    const std::string fallback = FallbackConfigName(lower);
    if (!fallback.empty()) {
        if (const auto kind = config_.find(fallback); kind != config_.end())
            return kind->second;
    }
    engine::Log::Warning("{0} has no configuration.", name);
    return nullptr;
}

std::vector<const IPrefabConfiguration*> PrefabConfigurationProvider::GetAllConfigWith(Config config) const {
    std::vector<const IPrefabConfiguration*> found;
    for (const auto& each : configs_) {
        if (each->HasConfiguration(config))
            found.push_back(each.get());
    }
    return found;
}

}  // namespace tarnwell::core
