/*
 * Answers button clicks with a selection tick. Initialize prepares the haptics module if the world
 * has one and subscribes a single handler, which looks the module up again on each click.
 */
#include "feedback/HapticUiEffectsDriver.h"

#include "core/contracts/ui/IUiElement.h"
#include "core/events/payloads/UiElementEventPayload.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/services/HapticFeedback.h"

namespace tarnwell::feedback {

HapticUiEffectsDriver::HapticUiEffectsDriver(std::shared_ptr<core::IEventManager> eventManager,
                                             engine::World& world)
    : eventManager_(std::move(eventManager)), world_(world) {}

void HapticUiEffectsDriver::Initialize() {
    if (auto* haptics = world_.FindModule<engine::HapticFeedback>())
        haptics->CreateEngine();
    // The application scope starts before any scene: then there is nowhere to put a host, and
    // clicks do not need one.
    if (world_.ActiveScene() != nullptr)
        hapticProxy_ = &world_.CreateGameObject("").AddComponent<HapticProxyBehaviour>();
    // Locked buttons raise UiButtonClickAttempted, which is not subscribed here.
    eventManager_->StartListening(core::EventType::UiButtonClicked,
                                  core::EventListener::Of<&HapticUiEffectsDriver::OnUiElementClicked>(*this));
}

void HapticUiEffectsDriver::OnUiElementClicked(const core::EventPayloadPtr& payload) {
    const auto* click = dynamic_cast<const core::UiElementEventPayload*>(payload.get());
    auto* haptics = world_.FindModule<engine::HapticFeedback>();
    // A payload of another type or a world without haptics ends the click quietly.
    if (click == nullptr || haptics == nullptr)
        return;
    // The clicked element is known only by its interface, so dynamic_cast finds the Component
    // behind it; an element that is not a Component gives a null host.
    haptics->Play(
        {.kind = engine::HapticKind::Selection,
         .fallBackToVibration = true,
         .rumbleControllers = true,
         .host = engine::Handle<engine::Component>(dynamic_cast<engine::Component*>(click->UiElement)),
         .controllerId = -1});
}

}  // namespace tarnwell::feedback
