#pragma once
// The store catalogue of a scene, collected from the configuration lookup: every configuration
// with purchasable settings becomes an article named "<settings name> (<Value>)", its price also
// written as text ("500", "2.5").

#include "core/config/IPrefabConfigurationProvider.h"
#include "core/contracts/progress/IStoreManager.h"
#include "engine/di/Hooks.h"
#include "engine/di/Inject.h"

#include <memory>
#include <string>
#include <vector>

namespace tarnwell::progress {

class StoreManager final : public core::IStoreManager, public engine::IInitializable {
public:
    using Inject = engine::Deps<core::IPrefabConfigurationProvider>;

    explicit StoreManager(std::shared_ptr<core::IPrefabConfigurationProvider> configProvider);

    /// Collects the purchasable configurations.
    void Initialize() override;
    std::vector<std::shared_ptr<core::IPurchasable>> GetStoreItems(bool availableOnly) override;

    /// The price as the store writes it: the shortest general form of up to seven significant
    /// digits, with a "." whatever the locale.
    [[nodiscard]] static std::string PriceText(float price);

private:
    std::shared_ptr<core::IPrefabConfigurationProvider> configProvider_;
    std::vector<const core::IPrefabConfiguration*> configurations_;
};

}  // namespace tarnwell::progress
