#pragma once
// The outcome of an operation that can fail for reasons outside the program (a file missing or
// unreadable, bytes that do not parse, an asset that is not there): a value, or an error the
// caller can act on. Programming errors stay exceptions.

#include <cassert>
#include <string>
#include <utility>
#include <variant>

namespace engine {

enum class ErrorCode {
    NotFound,     ///< the file, folder, asset or entry does not exist
    Unreadable,   ///< the bytes are not what the reader expects (truncated, foreign, corrupt)
    InvalidName,  ///< a name that could leave its folder, or too long for one
    Unwritable,   ///< a value holding what the reader would refuse; nothing was written
    Failed,       ///< the operating system refused the operation
};

struct Error {
    ErrorCode code;
    std::string message;
};

template <class T>
class [[nodiscard]] Result {
public:
    Result(T value) : state_(std::move(value)) {}              // NOLINT: a value converts to its result
    Result(engine::Error error) : state_(std::move(error)) {}  // NOLINT: so does an error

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
    [[nodiscard]] const engine::Error& Error() const {
        assert(!Ok());
        return std::get<1>(state_);
    }

private:
    std::variant<T, engine::Error> state_;
};

/// The outcome of an operation that returns nothing: default-made, it succeeded.
template <>
class [[nodiscard]] Result<void> {
public:
    Result() = default;
    Result(engine::Error error) : error_(std::move(error)), failed_(true) {}  // NOLINT

    [[nodiscard]] bool Ok() const { return !failed_; }
    explicit operator bool() const { return Ok(); }

    /// Only when !Ok().
    [[nodiscard]] const engine::Error& Error() const {
        assert(!Ok());
        return error_;
    }

private:
    engine::Error error_{};
    bool failed_ = false;
};

}  // namespace engine
