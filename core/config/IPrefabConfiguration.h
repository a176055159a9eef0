#pragma once
// The configuration of one object template: its name and one typed value per configuration key.

#include "core/config/Config.h"
#include "core/config/ConfigValue.h"
#include "core/config/ConfigurationError.h"

#include <string>

namespace tarnwell::core {

class IPrefabConfiguration {
public:
    virtual ~IPrefabConfiguration() = default;

    /// The template name the configuration belongs to ("Pistol.weapon", "Default.money", "Game").
    [[nodiscard]] virtual const std::string& PrefabName() const = 0;

    /// True when a value is stored under the key, also when that value is none.
    [[nodiscard]] virtual bool HasConfiguration(Config config) const = 0;

    /// The value stored under the key, shared with every reader and never to be changed.
    /// A key stored as none reads as an empty T (texts, lists, maps, records only); use
    /// GetConfigurationRecord to tell a none from an empty record.
    /// Throws ConfigurationError after logging "Failed to return configuration for: <key>" when
    /// the key is absent, or "<key> is of the wrong type" when the value is not a T (for a
    /// polymorphic record: not a T or a type derived from it).
    template <class T>
    [[nodiscard]] const T& GetConfigurationValue(Config config) const {
        if constexpr (CanBeNone<T>) {
            if (const T* value = GetConfigurationRecord<T>(config))
                return *value;
            static const T empty{};
            return empty;
        } else {
            const ConfigValue* stored = FindConfigurationValue(config);
            if (stored == nullptr)
                throw MissingKey(config);
            if (const T* value = stored->TryGet<T>())
                return *value;
            throw WrongType(config);
        }
    }

    /// As GetConfigurationValue, but a key stored as none reads as null, without an error.
    template <class T>
    requires CanBeNone<T>
    [[nodiscard]] const T* GetConfigurationRecord(Config config) const {
        const ConfigValue* stored = FindConfigurationValue(config);
        if (stored == nullptr)
            throw MissingKey(config);
        if (stored->IsNone())
            return nullptr;
        if (const T* value = stored->TryGet<T>())
            return value;
        throw WrongType(config);
    }

    /// True when the key holds a value readable as T (a none holds no type); nothing is logged,
    /// so a reader can tell which of two accepted forms is stored.
    template <class T>
    [[nodiscard]] bool HoldsConfigurationOf(Config config) const {
        const ConfigValue* stored = FindConfigurationValue(config);
        return stored != nullptr && stored->TryGet<T>() != nullptr;
    }

protected:
    /// The entry stored under the key, or null when there is none.
    [[nodiscard]] virtual const ConfigValue* FindConfigurationValue(Config config) const = 0;

private:
    // Both log their line and return the error to throw.
    static ConfigurationError MissingKey(Config config);
    static ConfigurationError WrongType(Config config);
};

}  // namespace tarnwell::core
