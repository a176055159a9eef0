#pragma once
// The failure of a typed configuration read. Readers that may meet templates without a key test
// it with HasConfiguration first; everyone else lets this error end the current step.

#include "core/config/Config.h"

#include <stdexcept>
#include <string>

namespace tarnwell::core {

enum class ConfigurationFailure {
    MissingKey,     ///< the configuration stores nothing under the key
    WrongType,      ///< the key holds a value of another type than the one asked for
    DuplicateName,  ///< two configurations share a name, ignoring case
};

class ConfigurationError : public std::runtime_error {
public:
    ConfigurationError(ConfigurationFailure failure, Config key, const std::string& message)
        : std::runtime_error(message), failure_(failure), key_(key) {}

    [[nodiscard]] ConfigurationFailure Failure() const { return failure_; }
    /// The key that was read; meaningless for DuplicateName.
    [[nodiscard]] Config Key() const { return key_; }

private:
    ConfigurationFailure failure_;
    Config key_;
};

}  // namespace tarnwell::core
