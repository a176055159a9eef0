#pragma once
// The configuration lookup for services made in a scene scope before its provider exists: the
// provider is asked for on first use and kept from then on.

#include "core/config/IPrefabConfigurationProvider.h"

#include <functional>
#include <memory>
#include <string_view>

namespace tarnwell::core {

class IPrefabConfigurationProviderFacade {
public:
    virtual ~IPrefabConfigurationProviderFacade() = default;
    /// As IPrefabConfigurationProvider::GetConfigFor of the scene's provider.
    [[nodiscard]] virtual const IPrefabConfiguration* GetConfigFor(std::string_view name) = 0;
};

class PrefabConfigurationProviderFacade final : public IPrefabConfigurationProviderFacade {
public:
    using ProviderSource = std::function<std::shared_ptr<IPrefabConfigurationProvider>()>;

    /// The source is called once, on the first lookup (typically a resolve from the scene's container).
    explicit PrefabConfigurationProviderFacade(ProviderSource source);

    [[nodiscard]] const IPrefabConfiguration* GetConfigFor(std::string_view name) override;

private:
    ProviderSource source_;
    std::shared_ptr<IPrefabConfigurationProvider> configurationprovider_;
};

}  // namespace tarnwell::core
