#pragma once
// A save file that could not be read or written, passed to the caller of the operation that
// needed it.

#include "engine/log/Result.h"

#include <stdexcept>

namespace tarnwell::progress {

class SaveFileError : public std::runtime_error {
public:
    explicit SaveFileError(engine::Error error)
        : std::runtime_error(error.message), error_(std::move(error)) {}

    [[nodiscard]] const engine::Error& Error() const { return error_; }

private:
    engine::Error error_;
};

}  // namespace tarnwell::progress
