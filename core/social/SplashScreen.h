#pragma once
// The sign-in screen, the first scene of the application. It activates the game services, signs
// the local user in and opens "Intro". A failed sign-in shows "Login failed" and a pulsing retry
// button that opens "Intro" all the same, so sign-in never blocks play.

#include "engine/di/Inject.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/services/GameServices.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

#include <memory>

namespace tarnwell::core {

class SplashScreen final : public engine::Component {
public:
    using Inject = engine::Deps<engine::GameServices>;
    explicit SplashScreen(std::shared_ptr<engine::GameServices> services);

    /// The retry button, hidden until a sign-in fails.
    engine::Handle<engine::Button> Button;
    /// The label that tells of a failed sign-in.
    engine::Handle<engine::Text> Text;

    void Awake() override;
    void Start() override;

private:
    void OnAuthenticated(bool success);
    void ShowRetry();
    void OpenIntro();

    std::shared_ptr<engine::GameServices> services_;
};

}  // namespace tarnwell::core
