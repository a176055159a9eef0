#pragma once
// Recoverable outcome of a file or save operation: a value, or an error the caller can act on.

#include <cassert>
#include <string>
#include <utility>
#include <variant>

namespace engine {

enum class IoErrorCode {
    NotFound,     ///< the file or folder does not exist
    Unreadable,   ///< the bytes are not what the reader expects (truncated, foreign, corrupt)
    InvalidName,  ///< a file name that could leave its folder, or too long for one
    Unwritable,   ///< a value holding what the reader would refuse; nothing was written
    Failed,       ///< the operating system refused the operation
};

struct IoError {
    IoErrorCode code;
    std::string message;
};

template <class T>
class [[nodiscard]] IoResult {
public:
    IoResult(T value) : state_(std::move(value)) {}
    IoResult(IoError error) : state_(std::move(error)) {}

    [[nodiscard]] bool Ok() const { return state_.index() == 0; }
    explicit operator bool() const { return Ok(); }

    /// Only when Ok().
    [[nodiscard]] T& Value() & {
        assert(Ok());
        return std::get<0>(state_);
    }
    [[nodiscard]] const T& Value() const& {
        assert(Ok());
        return std::get<0>(state_);
    }
    [[nodiscard]] T&& Value() && {
        assert(Ok());
        return std::get<0>(std::move(state_));
    }
    /// Only when !Ok().
    [[nodiscard]] const IoError& Error() const {
        assert(!Ok());
        return std::get<1>(state_);
    }

private:
    std::variant<T, IoError> state_;
};

/// The outcome of an operation that returns nothing.
using IoStatus = IoResult<std::monostate>;

inline IoStatus IoOk() {
    return IoStatus(std::monostate{});
}

}  // namespace engine
