#pragma once
// A user of the platform game services, as the platform describes one.

#include <memory>
#include <string>

namespace engine {

class Texture;

/// Presence of a user; Online is the first value.
enum class UserState { Online, Away, Busy, Offline, Playing };

class IUserProfile {
public:
    virtual ~IUserProfile() = default;
    [[nodiscard]] virtual const std::string& UserName() const = 0;
    [[nodiscard]] virtual const std::string& Id() const = 0;
    [[nodiscard]] virtual bool IsFriend() const = 0;
    [[nodiscard]] virtual UserState State() const = 0;
    /// The user's picture; null when there is none.
    [[nodiscard]] virtual std::shared_ptr<const Texture> Image() const = 0;
};

}  // namespace engine
