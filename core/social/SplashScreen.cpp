/*
 * Runs the sign-in as a chain of callbacks. Start hands the local user a callback into
 * OnAuthenticated, which goes on to OpenIntro or to ShowRetry, whose button leads to OpenIntro as
 * well. Both callbacks hold a Handle instead of a bare pointer, so an answer or click that
 * outlives the screen does nothing.
 */
#include "core/social/SplashScreen.h"

#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/tween/TransformTweens.h"

#include <utility>

namespace tarnwell::core {
namespace {

constexpr glm::vec4 kFailureColour{1.0f, 0.0f, 0.0f, 1.0f};
constexpr float kPulseScale = 1.2f;
constexpr float kPulseSeconds = 0.5f;

}  // namespace

SplashScreen::SplashScreen(std::shared_ptr<engine::GameServices> services) : services_(std::move(services)) {}

void SplashScreen::Awake() {
    // Hiding in Awake comes before Start asks for the sign-in, so it cannot undo a later
    // ShowRetry. The whole object is switched off, not just the button component.
    if (engine::Button* button = Button.Get())
        button->Owner().SetActive(false);
}

void SplashScreen::Start() {
    services_->Activate();
    // The answer comes on a later frame; the screen may be gone by then.
    services_->LocalUser()->Authenticate([screen = engine::Handle<SplashScreen>(this)](bool success) {
        if (SplashScreen* self = screen.Get())
            self->OnAuthenticated(success);
    });
}

void SplashScreen::OnAuthenticated(bool success) {
    if (success) {
        engine::Log::Info("Social: Authenticated");
        OpenIntro();
        return;
    }
    engine::Log::Info("Failed to authenticate");
    if (engine::Text* label = Text.Get()) {
        label->SetText("Login failed");
        label->SetColor(kFailureColour);
    }
    ShowRetry();
}

void SplashScreen::ShowRetry() {
    engine::Button* button = Button.Get();
    if (button == nullptr)
        return;
    button->Owner().SetActive(true);
    // The pulse is optional: in a world without a TweenSystem the button stays still, and the
    // click listener below is added all the same.
    if (auto* tweens = GetWorld().FindModule<engine::TweenSystem>()) {
        engine::TweenScale(*tweens, button->GetTransform(), kPulseScale, kPulseSeconds)
            .SetLoops(-1, engine::LoopType::Yoyo);
    }
    // Opens "Intro" without another sign-in.
    button->onClick.AddListener([screen = engine::Handle<SplashScreen>(this)] {
        if (SplashScreen* self = screen.Get())
            self->OpenIntro();
    });
}

void SplashScreen::OpenIntro() {
    GetWorld().LoadScene("Intro");
}

}  // namespace tarnwell::core
