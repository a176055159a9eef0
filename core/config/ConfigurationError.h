#pragma once
// A fault of the content itself: a key that a template's kind requires is missing or of another
// type, a template that must have a configuration has none, or two configurations share a name.
// Like a missing container binding it is a programming error, which the catalogue tests keep out
// of the shipped content, and it ends the current step. Readers that may meet templates without a
// key read it with ReadConfigurationValue, which answers the reason instead.

#include "core/config/Config.h"

#include <stdexcept>
#include <string>

namespace tarnwell::core {

enum class ConfigurationFailure {
    MissingKey,     ///< the configuration stores nothing under the key
    WrongType,      ///< the key holds a value of another type than the one asked for
    DuplicateName,  ///< two configurations share a name, ignoring case
};

class ConfigurationError : public std::logic_error {
public:
    ConfigurationError(ConfigurationFailure failure, Config key, const std::string& message)
        : std::logic_error(message), failure_(failure), key_(key) {}

    [[nodiscard]] ConfigurationFailure Failure() const { return failure_; }
    /// The key that was read; meaningless for DuplicateName.
    [[nodiscard]] Config Key() const { return key_; }

private:
    ConfigurationFailure failure_;
    Config key_;
};

}  // namespace tarnwell::core
