/*
 * Keeps one value per key in a hash map and answers lookups with a pointer into it, without
 * copying.
 */
#include "core/config/PrefabConfigurationBase.h"

namespace tarnwell::core {

PrefabConfigurationBase::PrefabConfigurationBase(std::string name) : prefabName_(std::move(name)) {}

bool PrefabConfigurationBase::HasConfiguration(Config config) const {
    return configurationValues_.contains(config);
}

const ConfigValue* PrefabConfigurationBase::FindConfigurationValue(Config config) const {
    const auto found = configurationValues_.find(config);
    return found == configurationValues_.end() ? nullptr : &found->second;
}

void PrefabConfigurationBase::Store(Config key, ConfigValue value) {
    // insert_or_assign, unlike emplace, lets a derived constructor's value replace the one its
    // base stored.
    configurationValues_.insert_or_assign(key, std::move(value));
}

}  // namespace tarnwell::core
