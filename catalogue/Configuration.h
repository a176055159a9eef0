#pragma once
// A configuration of the catalogue, filled by the builder functions of its area. Builders run
// base first, so a value added again replaces the base's, exactly as a derived configuration
// class does.

#include "core/config/PrefabConfigurationBase.h"

#include <memory>
#include <string>
#include <utility>

namespace tarnwell::catalogue {

using core::Config;

class Configuration : public core::PrefabConfigurationBase {
public:
    using PrefabConfigurationBase::PrefabConfigurationBase;

    /// Stores the value under the key, replacing what the key held.
    template <class T>
    Configuration& Add(Config key, T value) {
        AddConfig(key, std::move(value));
        return *this;
    }
};

using ConfigurationPtr = std::shared_ptr<Configuration>;

[[nodiscard]] inline ConfigurationPtr MakeConfiguration(std::string key) {
    return std::make_shared<Configuration>(std::move(key));
}

}  // namespace tarnwell::catalogue
