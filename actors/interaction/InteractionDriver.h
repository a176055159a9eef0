#pragma once
// Opens the dialogs of the level's non-player characters: started conversations are queued and
// opened at most one per 3 s as the scene's overlay dialog (the node's line, one button per
// reply, then one per follow-up node); a follow-up opens at once; an end or conclusion closes
// the dialog. At the level's exit it stops listening and forgets what was still queued.

#include "core/config/IPrefabConfigurationProvider.h"
#include "core/contracts/actors/IInteractionDriver.h"
#include "core/contracts/actors/IInteractive.h"
#include "core/contracts/ui/IGuiStrategy.h"
#include "core/contracts/ui/ISnapshotFactory.h"
#include "core/contracts/ui/IUserInterfaceStyleFacade.h"
#include "core/events/IEventManager.h"
#include "core/settings/Interaction.h"
#include "engine/di/Hooks.h"
#include "engine/di/Inject.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Clock.h"

#include <deque>
#include <memory>

namespace tarnwell::actors {

class InteractionDriver final : public core::IInteractionDriver,
                                public engine::IInitializable,
                                public engine::ILateTickable {
public:
    /// Seconds between two openings of queued conversations.
    static constexpr double kPacing = 3.0;

    /// The side of the character's picture in a dialog, in pixels.
    static constexpr int kPictureSize = 250;

    using Inject =
        engine::Deps<core::IEventManager, core::IPrefabConfigurationProvider, engine::Borrowed<engine::Clock>,
                     engine::Maybe<core::IUserInterfaceStyleFacade>, engine::Maybe<core::ISnapshotFactory>,
                     engine::Maybe<core::IGuiStrategy>>;
    /// Without the style facade a dialog is a plain message of the node's line; without the
    /// thumbnails or the interface factory it has no picture.
    InteractionDriver(std::shared_ptr<core::IEventManager> eventManager,
                      std::shared_ptr<core::IPrefabConfigurationProvider> configProvider,
                      const engine::Clock& clock,
                      std::shared_ptr<core::IUserInterfaceStyleFacade> uiFacade = nullptr,
                      std::shared_ptr<core::ISnapshotFactory> snapshotFactory = nullptr,
                      std::shared_ptr<core::IGuiStrategy> guiStrategy = nullptr);
    ~InteractionDriver() override;

    /// Starts listening.
    void Initialize() override;
    /// Opens the oldest queued conversation when more than 3 s passed since the last attempt.
    void LateTick() override;

    /// Opens the override of the character's tree, else its configured root; nothing without
    /// InteractionSettings and a root.
    void StartInteraction(const core::EventPayloadPtr& payload);
    /// Shows one node as the overlay dialog.
    void DoInteraction(const core::Interaction& interaction, core::IInteractive* context,
                       engine::GameObject& actor);

    void OnInteractionStarted(const core::EventPayloadPtr& payload);
    void OnInteractionClosed(const core::EventPayloadPtr& payload);
    void OnExitLevel(const core::EventPayloadPtr& payload);

    [[nodiscard]] std::size_t Queued() const { return interactionQueue_.size(); }

private:
    void Listen(bool on);
    /// The dialog of one node: the character's picture above its line, one button per command.
    [[nodiscard]] std::shared_ptr<core::DialogPayload> Payload(const core::Interaction& interaction,
                                                               core::CommandList commands,
                                                               core::IInteractive* context,
                                                               engine::GameObject& actor) const;

    std::shared_ptr<core::IEventManager> eventManager_;
    std::shared_ptr<core::IPrefabConfigurationProvider> configProvider_;
    const engine::Clock& clock_;
    std::shared_ptr<core::IUserInterfaceStyleFacade> uiFacade_;
    std::shared_ptr<core::ISnapshotFactory> snapshotFactory_;
    std::shared_ptr<core::IGuiStrategy> guiStrategy_;
    std::deque<core::EventPayloadPtr> interactionQueue_;
    double lastInteractionAttempt_ = 0.0;
    bool listening_ = false;
};

}  // namespace tarnwell::actors
