/*
 * Carries a character's side of a conversation: it announces each stage of the talk as an event,
 * shows spoken lines in a bubble and applies trades to the player's save. The stage methods all go
 * through Raise, whose payload tells listeners such as InteractionControl which character is
 * meant. Speech is picked at random from the character's configuration and limited by the time of
 * the last attempt. State changes are only queued when asked for, and Update later passes them to
 * the AISystem in the order they came.
 */
#include "actors/interaction/ActorInteraction.h"

#include "actors/ai/AISystem.h"
#include "core/contracts/inventory/IInventory.h"
#include "core/contracts/inventory/IInventorySlot.h"
#include "core/contracts/inventory/IWeaponInventoryItem.h"
#include "core/contracts/ui/IActorDialog.h"
#include "core/events/payloads/DialogPayload.h"
#include "core/events/payloads/GameObjectEventPayload.h"
#include "core/saves/PlayerInventoryData.h"
#include "core/settings/AnimationGestureSettings.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

#include <string>
#include <utility>
#include <vector>

namespace tarnwell::actors {
namespace {

/// The lines a character may say for `state`: those without replies, grouped by gesture.
std::vector<const std::vector<core::DialogSetting>*> Candidates(const core::IPrefabConfiguration* config,
                                                                core::BehaviouralState state) {
    // The result points into the configuration record's own lists and copies nothing, so it must
    // not outlive that record. It stays empty when the configuration, the record or an entry for
    // the state is missing.
    std::vector<const std::vector<core::DialogSetting>*> found;
    if (config == nullptr || !config->HasConfiguration(core::Config::AnimationGestureSettings))
        return found;
    const auto* gestures = config->GetConfigurationRecord<core::AnimationGestureSettings>(
        core::Config::AnimationGestureSettings);
    if (gestures == nullptr)
        return found;
    const auto entry = gestures->AnimationOverride.find(std::string(core::BehaviouralStateName(state)));
    if (entry == gestures->AnimationOverride.end())
        return found;
    for (const core::AnimationSetting& setting : entry->second) {
        for (const core::DialogSetting& line : setting.Dialogs) {
            if (line.Actions.empty()) {
                found.push_back(&setting.Dialogs);
                break;
            }
        }
    }
    return found;
}

}  // namespace

ActorInteraction::ActorInteraction(std::shared_ptr<core::IEventManager> eventManager,
                                   std::shared_ptr<core::IPrefabConfigurationProvider> configProvider,
                                   std::shared_ptr<core::IPlayerInventoryRepository> inventoryRepository,
                                   std::shared_ptr<core::IUserInterfaceStyleFacade> facade)
    : eventManager_(std::move(eventManager)),
      configProvider_(std::move(configProvider)),
      inventoryRepository_(std::move(inventoryRepository)),
      facade_(std::move(facade)),
      random_(std::random_device{}()) {}

float ActorInteraction::Now() const {
    return static_cast<float>(GetWorld().GetClock().Time());
}

// Without an event manager the talk events are dropped silently. Without a configuration provider
// the event still goes out, with a null configuration in its payload.
void ActorInteraction::Raise(core::EventType type) {
    if (!eventManager_)
        return;
    const core::IPrefabConfiguration* config =
        configProvider_ ? configProvider_->GetConfigFor(&Owner()) : nullptr;
    eventManager_->TriggerEvent(
        type, std::make_shared<core::GameObjectEventPayload>(&Owner(), config, std::any{}, this, nullptr));
}

void ActorInteraction::OfferInteraction() {
    Raise(core::EventType::InteractionOffered);
}

void ActorInteraction::RecallOfferedInteraction() {
    Raise(core::EventType::InteractionOfferRecalled);
}

void ActorInteraction::StartInteraction() {
    Raise(core::EventType::InteractionStarted);
}

void ActorInteraction::EndInteraction() {
    Raise(core::EventType::InteractionEnded);
}

void ActorInteraction::ConcludeInteraction() {
    Raise(core::EventType::InteractionConcluded);
}

void ActorInteraction::EndInteraction(const std::string& title, const std::string& message) {
    // The end is raised before the dialog is requested, so the two events go out in that order.
    // The manager is checked again because the plain overload returns quietly without one.
    EndInteraction();
    if (!eventManager_)
        return;
    std::shared_ptr<core::DialogPayload> payload;
    if (facade_ != nullptr) {
        payload = facade_->GetDefaultContentMessagePayload(message, title);
    } else {
        payload = std::make_shared<core::DialogPayload>();
        payload->Title = title;
        payload->Message = message;
    }
    // The context is handed over as a pointer to the interface, not to this class, so a reader
    // needs to know only IInteractive.
    payload->MessageContext = static_cast<core::IInteractive*>(this);
    eventManager_->TriggerEvent(core::EventType::ShowOverlayDialog, std::move(payload));
}

void ActorInteraction::SaySomething(core::BehaviouralState state) {
    const float now = Now();
    // The last attempt starts at 0, so nothing is said during the first nine seconds of the
    // world's clock either. After an attempt at 20, one at 29 is still refused and one at 29.5
    // goes through.
    if (now - lastInteraction_ <= kInteractiveFrequency)
        return;
    lastInteraction_ = now;
    auto* bubble = Owner().GetComponentInChildren<core::IActorDialog>(true);
    if (bubble == nullptr)
        return;
    const auto candidates =
        Candidates(configProvider_ ? configProvider_->GetConfigFor(&Owner()) : nullptr, state);
    if (candidates.empty())
        return;
    // The choice has two steps, first a gesture and then one of its lines, so lines in short lists
    // come up more often. With lists of one and four lines, the single line has a chance of 1/2
    // and each of the others 1/8. A candidate list holds at least one line, so the subtraction
    // below cannot wrap.
    const auto& lines =
        *candidates[std::uniform_int_distribution<std::size_t>(0, candidates.size() - 1)(random_)];
    const auto& line = lines[std::uniform_int_distribution<std::size_t>(0, lines.size() - 1)(random_)];
    bubble->SetActive(true);
    bubble->UpdateDialog(line.Dialog);
    // The five seconds end before the nine-second wait does, so the hiding of one line is due
    // before another can be shown.
    Invoke("HideDialog", kSpeechSeconds, [this] { HideDialog(); });
}

void ActorInteraction::HideDialog() {
    if (auto* bubble = Owner().GetComponentInChildren<core::IActorDialog>(true))
        bubble->SetActive(false);
}

bool ActorInteraction::MoneyTransaction(float amount) {
    const auto save = inventoryRepository_->GetPlayerInventoryData();
    // Something must be left after a payment: with 10 coins, -9 passes but -10 is refused because
    // it leaves 0. The repository is given the signed change, not the new total.
    if (save == nullptr || save->Money + amount <= 0.0f)
        return false;
    inventoryRepository_->UpdateCoins(amount);
    return true;
}

bool ActorInteraction::GemTransaction(int amount) {
    if (amount == 0)
        return false;
    // Only a payment needs the save to be checked. With 5 gems, -5 passes because 5 is not less
    // than 5, and -6 is refused; a gift goes straight to the repository, and a change of 0 is
    // refused above.
    if (amount < 0) {
        const auto save = inventoryRepository_->GetPlayerInventoryData();
        if (save == nullptr || save->Gems < static_cast<float>(-amount))
            return false;
    }
    inventoryRepository_->UpdateGems(static_cast<float>(amount));
    return true;
}

bool ActorInteraction::TakeItem(const std::shared_ptr<core::IInventoryItem>& item) {
    inventoryRepository_->AddItem(item);
    auto* inventory = Owner().GetComponent<core::IInventory>();
    return inventory != nullptr && inventory->AddInventoryItem(item);
}

void ActorInteraction::ChangeBehaviouralState(core::BehaviouralState state) {
    behaviourChangeQueue_.push_back(state);
}

bool ActorInteraction::IsThreat() {
    const auto* inventory = Owner().GetComponent<core::IInventory>();
    const auto slot = inventory ? inventory->ActiveInventorySlot() : nullptr;
    const auto item = slot ? slot->Item() : nullptr;
    // A dynamic_cast of a null pointer gives null, so a missing inventory, slot or item ends up as
    // no threat.
    return dynamic_cast<const core::IWeaponInventoryItem*>(item.get()) != nullptr;
}

void ActorInteraction::Update() {
    // The state is copied and removed before it is applied, so a state queued during the loop
    // joins the end and is handled in this same call.
    while (!behaviourChangeQueue_.empty()) {
        const core::BehaviouralState state = behaviourChangeQueue_.front();
        behaviourChangeQueue_.pop_front();
        if (auto* ai = Owner().GetComponent<AISystem>())
            ai->SetBehaviour(state);
        // The recall goes out for each queued state, even when the character has no AISystem to
        // receive it.
        RecallOfferedInteraction();
    }
}

}  // namespace tarnwell::actors
