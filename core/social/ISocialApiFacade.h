#pragma once
// The game's way to the signed-in user of the platform game services.

#include "engine/services/ILocalUser.h"

#include <functional>
#include <memory>

namespace tarnwell::core {

class ISocialApiFacade {
public:
    virtual ~ISocialApiFacade() = default;
    /// The local user; the same one for the rest of the run once handed out.
    [[nodiscard]] virtual std::shared_ptr<engine::ILocalUser> GetLocalUser() = 0;
    /// Signs the local user in; `OnAuthenticated` receives whether that worked, at once when
    /// nothing needs to be asked.
    virtual void Authenticate(std::function<void(bool)> OnAuthenticated) = 0;
};

}  // namespace tarnwell::core
