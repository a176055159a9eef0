#pragma once
// The social facade of the application scope. Development builds hand out a stored test user and
// report every sign-in as done; other builds hand out the platform's local user and sign it in
// through the platform. The development shortcut is a separate instantiation that only
// development builds compile, so other builds do not contain it at all.

#include "core/social/ISocialApiFacade.h"
#include "engine/di/Inject.h"
#include "engine/io/PreferenceStore.h"
#include "engine/services/GameServices.h"

#include <memory>
#include <string>
#include <type_traits>

namespace tarnwell::core {

#ifdef TARNWELL_DEVELOPMENT_BUILD
inline constexpr bool kDevelopmentBuild = true;
#else
inline constexpr bool kDevelopmentBuild = false;
#endif

template <bool Development>
class BasicSocialApiFacade final : public ISocialApiFacade {
public:
    /// Only the development form reads the preference store.
    using Inject =
        std::conditional_t<Development, engine::Deps<engine::GameServices, engine::PreferenceStore>,
                           engine::Deps<engine::GameServices>>;

    explicit BasicSocialApiFacade(std::shared_ptr<engine::GameServices> services,
                                  std::shared_ptr<engine::PreferenceStore> preferences = nullptr);

    /// Development: the test user of the id stored under "TestUserId", which the first call on a
    /// device picks (1 to 255) and stores. Otherwise: the platform's local user.
    std::shared_ptr<engine::ILocalUser> GetLocalUser() override;
    /// Development, or a user already signed in: true at once. Otherwise the platform's answer.
    void Authenticate(std::function<void(bool)> OnAuthenticated) override;

private:
    std::shared_ptr<engine::GameServices> services_;
    std::shared_ptr<engine::PreferenceStore> preferences_;
    std::shared_ptr<engine::ILocalUser> _localUser;
    const std::string _testuserid = "TestUserId";
};

using SocialApiFacade = BasicSocialApiFacade<kDevelopmentBuild>;

}  // namespace tarnwell::core
