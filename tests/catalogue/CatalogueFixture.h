/*
 * Sets up the catalogue for a test without a running game. CatalogueScope first binds the
 * services, with a device whose quality the test chooses, and then registers the catalogue. It
 * resolves all the configurations and hands them to a provider, which answers lookups by name.
 * Tests use the provider directly when null is a valid answer, and the throwing accessors when the
 * configuration has to exist.
 */
#pragma once
// An application scope holding the catalogue and what its configurations are built from, and a
// configuration lookup over it as a scene makes one.

#include "catalogue/Catalogue.h"
#include "core/config/PrefabConfigurationProvider.h"
#include "core/device/IDevice.h"
#include "core/events/EventManager.h"
#include "core/levels/WaveObjectiveSettingsFactory.h"
#include "engine/di/Container.h"
#include "engine/time/Clock.h"

#include <gtest/gtest.h>

#include <memory>

namespace tarnwell::catalogue::testing {

class FixedDevice final : public core::IDevice {
public:
    explicit FixedDevice(bool lowQuality) : lowQuality_(lowQuality) {}
    [[nodiscard]] bool IsLowQuality() const override { return lowQuality_; }

private:
    bool lowQuality_;
};

struct CatalogueScope {
    explicit CatalogueScope(bool lowQuality = false) {
        scope.Bind<engine::Clock>().FromInstance(std::make_shared<engine::Clock>());
        scope.Bind<core::IEventManager>().To<core::EventManager>().AsSingle();
        scope.Bind<core::IWaveObjectiveSettingsFactory>().To<core::WaveObjectiveSettingsFactory>().AsSingle();
        // The quality is fixed before the configurations are resolved, so a test that needs the
        // other quality makes a second scope.
        scope.Bind<core::IDevice>().FromInstance(std::make_shared<FixedDevice>(lowQuality));
        RegisterCatalogue(scope);
        std::vector<std::shared_ptr<const core::IPrefabConfiguration>> configs;
        for (auto& config : scope.ResolveAll<core::IPrefabConfiguration>())
            configs.push_back(std::move(config));
        provider = std::make_unique<core::PrefabConfigurationProvider>(std::move(configs));
    }

    /// The configuration of the name; fails the test when there is none.
    const core::IPrefabConfiguration& Config(std::string_view name) const {
        const core::IPrefabConfiguration* found = provider->GetConfigFor(name);
        if (found == nullptr)
            throw std::runtime_error("no configuration for " + std::string(name));
        return *found;
    }

    // The reference leads into the configuration, so use it only while this scope lives.
    template <class T>
    const T& Value(std::string_view name, core::Config key) const {
        return Config(name).GetConfigurationValue<T>(key);
    }

    // Declared before the provider, so it is destroyed after it.
    engine::Container scope;
    std::unique_ptr<core::PrefabConfigurationProvider> provider;
};

}  // namespace tarnwell::catalogue::testing
