#pragma once
// The configuration lookup over the configurations of the application scope, keyed by their
// lower-cased names.

#include "core/config/IPrefabConfigurationProvider.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace tarnwell::core {

class PrefabConfigurationProvider final : public IPrefabConfigurationProvider {
public:
    /// Throws ConfigurationError (DuplicateName) when two names are equal ignoring case: names of
    /// the catalogue must be unique, and a scene must not start on an ambiguous catalogue.
    explicit PrefabConfigurationProvider(std::vector<std::shared_ptr<const IPrefabConfiguration>> configs);

    [[nodiscard]] const IPrefabConfiguration* GetConfigFor(const engine::GameObject* object) const override;
    [[nodiscard]] const IPrefabConfiguration* GetConfigFor(std::string_view name) const override;
    [[nodiscard]] std::vector<const IPrefabConfiguration*> GetAllConfigWith(Config config) const override;

private:
    struct NameHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
    };
    /// The configuration of a lower-cased name or of its kind's default, or null; logs nothing.
    [[nodiscard]] const IPrefabConfiguration* Find(std::string_view lowerName) const;

    std::vector<std::shared_ptr<const IPrefabConfiguration>> configs_;  // registration order
    // Looked up by view: the per-frame callers ask with names they do not own.
    std::unordered_map<std::string, const IPrefabConfiguration*, NameHash, std::equal_to<>> config_;
};

/// "default." followed by the text between the first and second dot of the lower-cased name;
/// empty when the name has no dot.
[[nodiscard]] std::string FallbackConfigName(std::string_view lowerName);

}  // namespace tarnwell::core
