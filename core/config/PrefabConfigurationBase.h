#pragma once
// The base of every configuration class. A class passes its template name up and stores its
// values with AddConfig in its constructor; a class derived from another configuration stores
// after its base has, so a key stored again replaces the base's value.

#include "core/config/IPrefabConfiguration.h"

#include <string>
#include <type_traits>
#include <unordered_map>
#include <utility>

namespace tarnwell::core {

class PrefabConfigurationBase : public IPrefabConfiguration {
public:
    explicit PrefabConfigurationBase(std::string name);

    [[nodiscard]] const std::string& PrefabName() const override { return prefabName_; }
    [[nodiscard]] bool HasConfiguration(Config config) const override;

protected:
    /// Stores the value under the key, replacing whatever the key held. Numbers are float and
    /// integers std::int32_t, so that they read back as exactly those types; a text literal is
    /// stored as std::string.
    template <class T>
    void AddConfig(Config key, T value) {
        static_assert(!std::is_null_pointer_v<T>, "store a key without value with ConfigNone{}");
        using Stored =
            std::conditional_t<std::is_convertible_v<T, const char*>, std::string, std::decay_t<T>>;
        static_assert(!std::is_same_v<Stored, double>, "configuration numbers are float");
        static_assert(!std::is_same_v<Stored, std::int64_t> && !std::is_same_v<Stored, unsigned>,
                      "configuration integers are std::int32_t");
        Store(key, ConfigValue::Of<Stored>(Stored(std::move(value))));
    }
    /// Stores the key with no value: HasConfiguration is true and reads give an empty value.
    void AddConfig(Config key, ConfigNone) { Store(key, ConfigValue::None()); }

    [[nodiscard]] const ConfigValue* FindConfigurationValue(Config config) const override;

private:
    void Store(Config key, ConfigValue value);

    std::string prefabName_;
    std::unordered_map<Config, ConfigValue> configurationValues_;
};

}  // namespace tarnwell::core
