/*
 * Delays fetching the provider until the first lookup, then forwards each name to the same held
 * instance, which the facade co-owns.
 */
#include "core/config/PrefabConfigurationProviderFacade.h"

#include <cassert>

namespace tarnwell::core {

PrefabConfigurationProviderFacade::PrefabConfigurationProviderFacade(ProviderSource source)
    : source_(std::move(source)) {}

const IPrefabConfiguration* PrefabConfigurationProviderFacade::GetConfigFor(std::string_view name) {
    // Null means not fetched yet; a stored provider is never replaced.
    if (configurationprovider_ == nullptr) {
        configurationprovider_ = source_();
        assert(configurationprovider_ != nullptr && "the scene binds no configuration provider");
    }
    return configurationprovider_->GetConfigFor(name);
}

}  // namespace tarnwell::core
