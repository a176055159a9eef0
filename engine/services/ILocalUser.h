#pragma once
// The user of this device at the platform game services: signs in and lists friends. Callbacks
// arrive on the frame thread, on a later frame than the request.

#include "engine/services/IUserProfile.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class ILocalUser : public IUserProfile {
public:
    /// Signs the user in; `completed` receives whether the user is signed in.
    virtual void Authenticate(std::function<void(bool)> completed) = 0;
    /// The same, with a message that says why a sign-in failed (empty on success).
    virtual void Authenticate(std::function<void(bool, const std::string&)> completed) = 0;
    /// Loads Friends(); `completed` receives whether it worked.
    virtual void LoadFriends(std::function<void(bool)> completed) = 0;
    [[nodiscard]] virtual const std::vector<std::shared_ptr<IUserProfile>>& Friends() const = 0;
    /// Whether the user is signed in.
    [[nodiscard]] virtual bool Authenticated() const = 0;
    [[nodiscard]] virtual bool Underage() const = 0;
};

}  // namespace engine
