/*
 * Gives the game its local user in two compile-time forms of one template. GetLocalUser keeps the
 * user it hands out in _localUser: the development form builds it once from a stored id, while the
 * platform form asks the services on each call. Authenticate does not go through GetLocalUser, so
 * either may be called first.
 */
#include "core/social/SocialApiFacade.h"

#include "core/social/TestLocalUser.h"
#include "engine/log/Log.h"

#include <random>
#include <utility>

namespace tarnwell::core {

template <bool Development>
BasicSocialApiFacade<Development>::BasicSocialApiFacade(std::shared_ptr<engine::GameServices> services,
                                                        std::shared_ptr<engine::PreferenceStore> preferences)
    : services_(std::move(services)), preferences_(std::move(preferences)) {}

template <bool Development>
std::shared_ptr<engine::ILocalUser> BasicSocialApiFacade<Development>::GetLocalUser() {
    // Discarded unless Development, so other builds carry no test user at all.
    if constexpr (Development) {
        if (_localUser != nullptr)
            return _localUser;
        // An empty text counts as no id yet. A pick of 37 is stored as "37", and the user made
        // below is then named "test user 37".
        if (preferences_->GetString(_testuserid).empty()) {
            std::random_device seed;
            std::uniform_int_distribution<int> pick(1, 255);
            preferences_->SetString(_testuserid, std::to_string(pick(seed)));
            // Kept for later runs; this run goes on with the id even when it cannot be written.
            if (const engine::Result<void> saved = preferences_->Save(); !saved) {
                engine::Log::Warning("SocialApiFacade: the test user id could not be stored: {0}",
                                     saved.Error().message);
            }
        }
        _localUser = std::make_shared<TestLocalUser>(preferences_->GetString(_testuserid));
    } else {
        _localUser = services_->LocalUser();
    }
    return _localUser;
}

template <bool Development>
void BasicSocialApiFacade<Development>::Authenticate(std::function<void(bool)> OnAuthenticated) {
    if constexpr (Development) {
        if (OnAuthenticated)
            OnAuthenticated(true);
    } else {
        const std::shared_ptr<engine::ILocalUser> user = services_->LocalUser();
        // For a user already signed in the callback runs before this call returns; otherwise the
        // callback is handed over to the user object.
        if (!user->Authenticated()) {
            user->Authenticate(std::move(OnAuthenticated));
        } else if (OnAuthenticated) {
            OnAuthenticated(true);
        }
    }
}

// The member definitions live in a .cpp, so the forms that other files link against must be
// instantiated here.
template class BasicSocialApiFacade<false>;
#ifdef TARNWELL_DEVELOPMENT_BUILD
template class BasicSocialApiFacade<true>;
#endif

}  // namespace tarnwell::core
