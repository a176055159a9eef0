#pragma once
// The conversation side of a non-player character, beside its UnitActor: the events of the talk
// flow, the speech bubble, the transactions its dialog replies run against the player save, the
// override of its dialog tree and the queued changes of its AI state, which reach the AI in the
// next frame step (a reply runs inside a button's command).

#include "core/config/IPrefabConfigurationProvider.h"
#include "core/contracts/actors/IInteractive.h"
#include "core/contracts/inventory/IPlayerInventoryRepository.h"
#include "core/contracts/ui/IUserInterfaceStyleFacade.h"
#include "core/events/IEventManager.h"
#include "core/settings/Interaction.h"
#include "engine/di/Inject.h"
#include "engine/scene/Component.h"

#include <deque>
#include <memory>
#include <optional>
#include <random>

namespace tarnwell::actors {

class ActorInteraction final : public engine::Component, public core::IInteractive {
public:
    /// Seconds that must pass between two speech attempts (strictly more).
    static constexpr float kInteractiveFrequency = 9.0f;
    /// Seconds a line stays in the bubble.
    static constexpr float kSpeechSeconds = 5.0f;

    using Inject =
        engine::Deps<core::IEventManager, core::IPrefabConfigurationProvider,
                     core::IPlayerInventoryRepository, engine::Maybe<core::IUserInterfaceStyleFacade>>;
    /// Without the style facade a message dialog carries only its title and text.
    ActorInteraction(std::shared_ptr<core::IEventManager> eventManager,
                     std::shared_ptr<core::IPrefabConfigurationProvider> configProvider,
                     std::shared_ptr<core::IPlayerInventoryRepository> inventoryRepository,
                     std::shared_ptr<core::IUserInterfaceStyleFacade> facade = nullptr);

    void OfferInteraction() override;
    void RecallOfferedInteraction() override;
    void StartInteraction() override;
    void EndInteraction() override;
    /// Ends, then asks for a message dialog with this character as its context.
    void EndInteraction(const std::string& title, const std::string& message) override;
    /// Counts as an attempt even when nothing is said; the bubble shows only with a line.
    void SaySomething(core::BehaviouralState state) override;
    bool MoneyTransaction(float amount) override;
    /// A payment that uses up the gems exactly is accepted.
    bool GemTransaction(int amount) override;
    /// False without an inventory (the player save has the item all the same).
    bool TakeItem(const std::shared_ptr<core::IInventoryItem>& item) override;
    void ChangeBehaviouralState(core::BehaviouralState state) override;
    void ConcludeInteraction() override;
    void SetInteractionOverride(const core::Interaction& interaction) override { override_ = interaction; }
    /// True while the active slot holds a weapon.
    [[nodiscard]] bool IsThreat() override;
    [[nodiscard]] const std::optional<core::Interaction>& GetInteractionOverride() const override {
        return override_;
    }

    /// Hides the speech bubble.
    void HideDialog();

    /// Hands the queued states to the AI, each followed by a recall of the offer.
    void Update() override;

private:
    void Raise(core::EventType type);
    [[nodiscard]] float Now() const;

    std::shared_ptr<core::IEventManager> eventManager_;
    std::shared_ptr<core::IPrefabConfigurationProvider> configProvider_;
    std::shared_ptr<core::IPlayerInventoryRepository> inventoryRepository_;
    std::shared_ptr<core::IUserInterfaceStyleFacade> facade_;
    float lastInteraction_ = 0.0f;
    std::deque<core::BehaviouralState> behaviourChangeQueue_;
    std::optional<core::Interaction> override_;
    std::mt19937 random_;
};

}  // namespace tarnwell::actors
