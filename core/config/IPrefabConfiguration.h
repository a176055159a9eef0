#pragma once
// The configuration of one object template: its name and one typed value per configuration key.

#include "core/config/Config.h"
#include "core/config/ConfigValue.h"
#include "core/config/ConfigurationError.h"
#include "engine/log/Result.h"

#include <string>

namespace tarnwell::core {

class IPrefabConfiguration {
public:
    virtual ~IPrefabConfiguration() = default;

    /// The template name the configuration belongs to ("Pistol.weapon", "Default.money", "Game").
    [[nodiscard]] virtual const std::string& PrefabName() const = 0;

    /// True when a value is stored under the key, also when that value is none.
    [[nodiscard]] virtual bool HasConfiguration(Config config) const = 0;

    /// The value stored under the key, shared with every reader and never to be changed, or why
    /// there is none: NotFound after the error line "Failed to return configuration for: <key>"
    /// when the key is absent, Unreadable after "<key> is of the wrong type" when the value is not
    /// a T (for a polymorphic record: not a T or a type derived from it). A key stored as none
    /// reads as an empty T (texts, lists, maps, records only).
    template <class T>
    [[nodiscard]] engine::Result<const T*> ReadConfigurationValue(Config config) const {
        const ConfigValue* stored = FindConfigurationValue(config);
        if (stored == nullptr)
            return MissingKey(config);
        if constexpr (CanBeNone<T>) {
            if (stored->IsNone()) {
                static const T empty{};
                return &empty;
            }
        }
        if (const T* value = stored->TryGet<T>())
            return value;
        return WrongType(config);
    }

    /// The read of a key the template's kind requires (and the catalogue tests pin): as
    /// ReadConfigurationValue, but a missing or mistyped value is a fault of the content and throws
    /// ConfigurationError after the error line, ending the current step. Readers that may meet
    /// templates without the key use ReadConfigurationValue or test HasConfiguration first.
    template <class T>
    [[nodiscard]] const T& GetConfigurationValue(Config config) const {
        auto read = ReadConfigurationValue<T>(config);
        if (!read)
            throw Broken(config, read.Error());
        return *read.Value();
    }

    /// As GetConfigurationValue, but a key stored as none reads as null, without an error.
    template <class T>
    requires CanBeNone<T>
    [[nodiscard]] const T* GetConfigurationRecord(Config config) const {
        const ConfigValue* stored = FindConfigurationValue(config);
        if (stored != nullptr && stored->IsNone())
            return nullptr;
        return &GetConfigurationValue<T>(config);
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
    // Both log their line and return the error to answer.
    static engine::Error MissingKey(Config config);
    static engine::Error WrongType(Config config);
    static ConfigurationError Broken(Config config, const engine::Error& error);
};

}  // namespace tarnwell::core
