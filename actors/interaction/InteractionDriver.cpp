/*
 * Carries a started conversation from an event to an open dialog. OnInteractionStarted only queues
 * the payload; LateTick takes out one at a time, StartInteraction finds the character and the node
 * to open, and DoInteraction turns that node into commands that Payload packs for
 * ShowOverlayDialog. A follow-up button calls DoInteraction again with its own node, so it skips
 * the queue and the pacing. Listen adds and removes the driver's listeners, and listening_ records
 * which state it is in.
 */
#include "actors/interaction/InteractionDriver.h"

#include "core/commands/DelegateCommand.h"
#include "core/config/CleanName.h"
#include "core/events/payloads/DialogPayload.h"
#include "core/events/payloads/GameObjectEventPayload.h"
#include "core/settings/InteractionSettings.h"
#include "engine/log/Log.h"

#include <array>
#include <utility>

namespace tarnwell::actors {
namespace {

constexpr std::array kExitEvents{core::EventType::LevelQuitting, core::EventType::PlayerDeath,
                                 core::EventType::LevelFailed, core::EventType::LevelComplete};

}  // namespace

InteractionDriver::InteractionDriver(std::shared_ptr<core::IEventManager> eventManager,
                                     std::shared_ptr<core::IPrefabConfigurationProvider> configProvider,
                                     const engine::Clock& clock,
                                     std::shared_ptr<core::IUserInterfaceStyleFacade> uiFacade,
                                     std::shared_ptr<core::ISnapshotFactory> snapshotFactory,
                                     std::shared_ptr<core::IGuiStrategy> guiStrategy)
    : eventManager_(std::move(eventManager)),
      configProvider_(std::move(configProvider)),
      clock_(clock),
      uiFacade_(std::move(uiFacade)),
      snapshotFactory_(std::move(snapshotFactory)),
      guiStrategy_(std::move(guiStrategy)) {}

InteractionDriver::~InteractionDriver() {
    // The listeners are bound to this object, so they must go before it does; after a level exit
    // this call does nothing.
    Listen(false);
}

void InteractionDriver::Initialize() {
    Listen(true);
}

void InteractionDriver::Listen(bool on) {
    // A repeated call with the same state returns here, so listeners are neither added nor removed
    // twice. Without an event manager listening_ stays false.
    if (!eventManager_ || listening_ == on)
        return;
    listening_ = on;
    const auto apply = [&](core::EventType type, const core::EventListener& listener) {
        if (on)
            eventManager_->StartListening(type, listener);
        else
            eventManager_->StopListening(type, listener);
    };
    apply(core::EventType::InteractionStarted,
          core::EventListener::Of<&InteractionDriver::OnInteractionStarted>(*this));
    apply(core::EventType::InteractionEnded,
          core::EventListener::Of<&InteractionDriver::OnInteractionClosed>(*this));
    apply(core::EventType::InteractionConcluded,
          core::EventListener::Of<&InteractionDriver::OnInteractionClosed>(*this));
    for (const auto type : kExitEvents)
        apply(type, core::EventListener::Of<&InteractionDriver::OnExitLevel>(*this));
}

void InteractionDriver::OnInteractionStarted(const core::EventPayloadPtr& payload) {
    interactionQueue_.push_back(payload);
}

void InteractionDriver::OnInteractionClosed(const core::EventPayloadPtr& /*payload*/) {
    eventManager_->TriggerEvent(core::EventType::CloseDialog);
}

void InteractionDriver::OnExitLevel(const core::EventPayloadPtr& /*payload*/) {
    Listen(false);
    // A conversation started before the end must not open over the level's result.
    interactionQueue_.clear();
}

void InteractionDriver::LateTick() {
    const double now = clock_.Time();
    // The time is reset below even when the queue was empty, so this is a steady poll, not a wait
    // after each opening: after a poll at 10.0, a conversation queued at 10.5 opens on the first
    // tick past 13.0. As lastInteractionAttempt_ begins at 0, nothing opens until the clock passes
    // 3.0.
    if (now - lastInteractionAttempt_ <= kPacing)
        return;
    if (!interactionQueue_.empty()) {
        // Copied and popped before it is opened, since opening triggers an event whose listeners
        // may add to the queue or clear it.
        const core::EventPayloadPtr payload = interactionQueue_.front();
        interactionQueue_.pop_front();
        StartInteraction(payload);
    }
    lastInteractionAttempt_ = now;
}

void InteractionDriver::StartInteraction(const core::EventPayloadPtr& payload) {
    engine::Log::Info("Interaction started");
    const auto* started = dynamic_cast<const core::GameObjectEventPayload*>(payload.get());
    // The character may have gone while its conversation waited in the queue; a null payload or
    // one of another type ends here as well.
    engine::GameObject* actor = started ? started->GameObject.Get() : nullptr;
    if (actor == nullptr)
        return;
    const core::IPrefabConfiguration* config = configProvider_->GetConfigFor(actor);
    if (config == nullptr || !config->HasConfiguration(core::Config::InteractionSettings))
        return;
    const auto* settings =
        config->GetConfigurationRecord<core::InteractionSettings>(core::Config::InteractionSettings);
    // A configured root is required even when the character has an override, because this check
    // comes before the override is looked up.
    if (settings == nullptr || !settings->Interaction)
        return;
    // May be null: a character without IInteractive still opens its configured root, and null is
    // passed on as the context.
    auto* context = actor->GetComponent<core::IInteractive>();
    const core::Interaction& node = context != nullptr && context->GetInteractionOverride()
                                        ? *context->GetInteractionOverride()
                                        : *settings->Interaction;
    DoInteraction(node, context, *actor);
}

void InteractionDriver::DoInteraction(const core::Interaction& interaction, core::IInteractive* context,
                                      engine::GameObject& actor) {
    // A copy, so adding follow-ups leaves the node's own list as it was. Two actions and three
    // follow-ups give five commands, actions first.
    core::CommandList commands = interaction.Actions;
    engine::Handle<engine::GameObject> actorHandle(&actor);
    for (const core::Interaction& next : interaction.Interactions) {
        commands.push_back(std::make_shared<core::DelegateCommand<std::any>>(
            next.Name,
            [this, next, context, actorHandle](std::any) {
                // context is a raw pointer to a component of the character, so it is passed on
                // only while the handle still finds that character.
                if (engine::GameObject* still = actorHandle.Get())
                    DoInteraction(next, context, *still);
            },
            nullptr, next.Name, nullptr, "", std::any(next), true, false));
    }
    eventManager_->TriggerEvent(core::EventType::ShowOverlayDialog,
                                Payload(interaction, std::move(commands), context, actor));
}

std::shared_ptr<core::DialogPayload> InteractionDriver::Payload(const core::Interaction& interaction,
                                                                core::CommandList commands,
                                                                core::IInteractive* context,
                                                                engine::GameObject& actor) const {
    if (uiFacade_ == nullptr) {
        auto payload = std::make_shared<core::DialogPayload>();
        payload->Title = interaction.Name;
        payload->Message = interaction.Dialog;
        payload->ButtonOverrides = std::move(commands);
        // Held as an IInteractive* even when null; the dialog view's any_cast looks for exactly
        // this type.
        payload->MessageContext = context;
        return payload;
    }
    engine::Handle<engine::GameObject> content;
    if (guiStrategy_ != nullptr) {
        core::Picture picture;
        // Without a snapshot the picture stays empty, but the line still gets its panel.
        if (snapshotFactory_ != nullptr) {
            if (auto shot =
                    snapshotFactory_->CreateSnapshot(core::GetCleanName(&actor), kPictureSize, kPictureSize))
                picture = std::make_shared<engine::Sprite>(std::move(*shot));
        }
        content = &guiStrategy_->GetVerticalImageAndLabelPanel(picture, interaction.Dialog);
    }
    return uiFacade_->GetGenericDialogPayload("", interaction.Name, std::move(commands), content,
                                              std::any(context));
}

}  // namespace tarnwell::actors
