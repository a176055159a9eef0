// The wielded item object. Clip swaps go through the wielder's own override set; events carry
// the wielder's active slot, read at the moment they are raised.

#include "inventory/wielded/InventoryGameObject.h"

#include "core/assets/CommonGameObjectExtensions.h"
#include "core/config/CleanName.h"
#include "core/contracts/actors/IDamageable.h"
#include "core/contracts/inventory/IInventory.h"
#include "core/contracts/inventory/IInventoryUI.h"
#include "core/events/payloads/GameObjectEventPayload.h"
#include "core/events/payloads/InventoryItemEventPayload.h"
#include "core/settings/DefaultActorAnimationSettings.h"
#include "core/settings/InventoryItemSettings.h"
#include "engine/anim/Animator.h"
#include "engine/log/Log.h"
#include "engine/scene/World.h"
#include "inventory/items/KindOfName.h"
#include "inventory/wielded/IPreviewVisual.h"

#include <random>
#include <stdexcept>

namespace tarnwell::inventory {

namespace {

const core::DefaultActorAnimationSettings& AnimationSlots(const core::IPrefabConfiguration& config) {
    return config.GetConfigurationValue<core::DefaultActorAnimationSettings>(
        core::Config::DefaultActorAnimationSettings);
}

// Turns a missing configuration into a ConfigurationError that names the object, so callers can go
// on with a reference.
const core::IPrefabConfiguration& RequireConfig(const core::IPrefabConfiguration* config,
                                                const engine::GameObject& object) {
    if (config == nullptr) {
        throw core::ConfigurationError(core::ConfigurationFailure::MissingKey,
                                       core::Config::WieldedItemSettings,
                                       object.Name() + " has no configuration.");
    }
    return *config;
}

}  // namespace

InventoryGameObject::InventoryGameObject(
    std::shared_ptr<core::IGamePrefabRepository> gamePrefabRepository,
    std::shared_ptr<core::IPrefabConfigurationProvider> configprovider,
    std::shared_ptr<core::IAddressedAnimationClipRepository> animationClipRepository,
    std::shared_ptr<core::IEventManager> eventManager)
    : gamePrefabRepository_(std::move(gamePrefabRepository)),
      configprovider_(std::move(configprovider)),
      animationClipRepository_(std::move(animationClipRepository)),
      eventManager_(std::move(eventManager)) {}

void InventoryGameObject::Awake() {
    // Stays true until HandlePreview has run through, its waits and the making of the preview
    // included.
    isWielding_ = true;
    // Must come before the task starts, which reads the delay and the preview switch set here.
    Init();
    StartTask(HandlePreview());
}

// Looked up afresh on each call and null for an object without configuration, so callers either
// test it or go through RequireConfig.
const core::IPrefabConfiguration* InventoryGameObject::OwnConfig() const {
    return configprovider_->GetConfigFor(&Owner());
}

// Each early return leaves the remaining members at their defaults. An object without the delay
// key never gets as far as the preview settings, but InitalizePreview tests the preview name again
// for itself.
void InventoryGameObject::Init() {
    const core::IPrefabConfiguration* config = OwnConfig();
    if (config == nullptr)
        return;
    // An object without these keys has no delay or no preview switch; the read has said which.
    const auto delay = config->ReadConfigurationValue<float>(core::Config::SpawnVisualTimer);
    if (!delay)
        return;
    previewSpawnDelay_ = *delay.Value();
    if (!config->HasConfiguration(core::Config::InventoryItemSettings))
        return;
    const auto settings =
        config->ReadConfigurationValue<core::InventoryItemSettings>(core::Config::InventoryItemSettings);
    // An empty preview name means the item has no preview. A failed read leaves the switch alone.
    if (settings && settings.Value()->PreviewPrefabName.empty())
        previewDissabled_ = true;
}

engine::Task InventoryGameObject::HandlePreview() {
    co_await engine::WaitSeconds(previewSpawnDelay_);
    co_await engine::NextFixedStep();
    co_await engine::EndOfFrame();
    // Read only after the waits, so a DissablePreview call made in the meantime, as on a freshly
    // dropped copy, still keeps the preview from being made.
    if (previewDissabled_) {
        if (auto* preview = previewVisual_.Get())
            GetWorld().Destroy(*preview);
    } else {
        co_await InitalizePreview();
    }
    isWielding_ = false;
}

engine::Task InventoryGameObject::InitalizePreview() {
    const core::IPrefabConfiguration* config = OwnConfig();
    if (config != nullptr && config->HasConfiguration(core::Config::InventoryItemSettings)) {
        // Copied into a local string, so the name used after the wait below does not depend on the
        // configuration.
        const std::string previewName =
            config->GetConfigurationValue<core::InventoryItemSettings>(core::Config::InventoryItemSettings)
                .PreviewPrefabName;
        if (!previewName.empty()) {
            engine::GameObject* barrel = Owner().FindChild("Barrel");
            // The preview starts at the child named Barrel, or at the item itself when there is
            // none. A handle is kept because the object may be destroyed during the wait that
            // follows, which is why it is tested again afterwards.
            engine::Handle<engine::GameObject> spawnPoint = barrel != nullptr ? barrel : &Owner();
            co_await engine::NextFixedStep();
            if (spawnPoint) {
                const auto& at = spawnPoint->GetTransform();
                // The cast gives the null a definite pointer type for choosing the overload; Drop
                // calls the same name with a bool in that place.
                engine::GameObject* preview = gamePrefabRepository_->GetGameObject(
                    previewName, at.Position(), at.Rotation(), static_cast<engine::GameObject*>(nullptr));
                if (preview != nullptr) {
                    preview->SetLayer(Owner().Layer());
                    preview->SetParent(&Owner(), true);
                    if (auto* visual = preview->GetComponent<IPreviewVisual>())
                        visual->Initialise(Owner());
                    // Stored even when the object has no IPreviewVisual: showing and hiding need
                    // only the object, and the interface is used just to fit it to the item.
                    previewVisual_ = preview;
                }
            }
        }
    }
    // A new preview starts hidden; Raise shows it when the item is activated.
    DissablePreview();
    co_await engine::NextFrame();
}

// The flag stops a pending HandlePreview from making a preview, and the second step hides one that
// exists. SetPreviewActive does not look at the flag, so Raise can still show an existing preview
// later.
void InventoryGameObject::DissablePreview() {
    previewDissabled_ = true;
    SetPreviewActive(false);
}

void InventoryGameObject::SetPreviewActive(bool active) {
    // Does nothing when no preview was made or when it has been destroyed since.
    if (auto* preview = previewVisual_.Get())
        preview->SetActive(active);
}

void InventoryGameObject::Trigger(engine::Handle<engine::GameObject>, std::shared_ptr<core::IInventorySlot>) {
}

// Starts the animation at once and leaves the effect to a task that runs after kUseDelay. The
// animation name comes from the configuration of the slot's item, while the task reads the amount
// to heal from that of this object.
void InventoryGameObject::Use(engine::Handle<engine::GameObject> weilder,
                              std::shared_ptr<core::IInventorySlot> slot) {
    if (!weilder || slot == nullptr || slot->Item() == nullptr)
        return;
    const core::IPrefabConfiguration* itemConfig = slot->Item()->ItemConfiguration();
    const std::string animationName =
        RequireConfig(itemConfig, Owner())
            .GetConfigurationValue<std::string>(core::Config::UsableHealAnimationName);
    // The animator is optional: a wielder without one is healed all the same.
    if (auto* animator = weilder->GetComponent<engine::Animator>())
        animator->SetBool(animationName, true);
    StartTask(PerformUseAction(std::move(weilder), std::move(slot), animationName, kUseDelay));
}

// The parameters are taken by value because the coroutine outlives the call that starts it;
// references to the caller's variables would dangle after the first wait.
engine::Task InventoryGameObject::PerformUseAction(engine::Handle<engine::GameObject> weilder,
                                                   std::shared_ptr<core::IInventorySlot> slot,
                                                   std::string animationName, float animationDelay) {
    // Remembered before the wait, so that a slot emptied or given another item in the meantime can
    // be told from an unchanged one.
    const std::shared_ptr<core::IInventoryItem> item = slot->Item();
    co_await engine::WaitSeconds(animationDelay);
    // A drop during the animation leaves nothing to use.
    if (!weilder || slot->Item() != item || slot->Count() <= 0.0f)
        co_return;
    auto* damageable = weilder->GetComponent<core::IDamageable>();
    if (damageable == nullptr) {
        engine::Log::Info("Damageable not found!");
        co_return;
    }
    const float amount =
        RequireConfig(OwnConfig(), Owner()).GetConfigurationValue<float>(core::Config::UsableHealValue);
    damageable->RestoreHealth(amount);
    engine::Log::Info("Healed for {0}", amount);
    if (auto* animator = weilder->GetComponent<engine::Animator>())
        animator->SetBool(animationName, false);
}

void InventoryGameObject::Drop(engine::Handle<engine::GameObject> weilder,
                               std::shared_ptr<core::IInventorySlot> slot, bool /*animate*/,
                               core::InventoryDropContext inventoryDropContext) {
    // A failed drop is logged and does not reach the caller. If making the copy throws, the count
    // has not been lowered yet, so the slot keeps its item.
    try {
        if (weilder)
            PerformDropAction(*weilder, slot, inventoryDropContext);
    } catch (const std::exception& e) {
        engine::Log::Error("Task failed: {0}", e.what());
    }
}

void InventoryGameObject::PerformDropAction(engine::GameObject& weilder,
                                            const std::shared_ptr<core::IInventorySlot>& slot,
                                            core::InventoryDropContext context) {
    // Later steps use the slot and its item without a check, the virtual Drop included, so an
    // empty slot has to end here.
    if (slot == nullptr || slot->Item() == nullptr || slot->Count() == 0.0f)
        return;
    const engine::Transform& from = weilder.GetTransform();
    const glm::quat rotation = from.Rotation();
    // Chest height, a little ahead of the wielder: the lying copy falls from there.
    const glm::vec3 point = from.Position() + glm::vec3(0.0f, 1.5f, 0.0f) + from.Forward() * 0.2f;
    // The virtual call lets a derived object place something else, as ExplosiveInventoryGameObject
    // does. A null result means there is nothing to move or to announce.
    if (engine::GameObject* dropped = Drop(slot, point, rotation)) {
        // Pushes the copy on along its own forward direction. If it faces the way the wielder
        // does, it ends 0.5 ahead of the wielder: 0.2 from the point above and 0.3 from here.
        dropped->GetTransform().Translate(dropped->GetTransform().Forward() * 0.3f);
        eventManager_->TriggerEvent(core::EventType::OnDropInventoryItem,
                                    std::make_shared<core::GameObjectEventPayload>(
                                        dropped, configprovider_->GetConfigFor(dropped), std::any(context),
                                        engine::Handle<engine::Component>(this), nullptr));
    }
    // Counts are floats, and the test keeps them from going below zero: 3 becomes 2 and the item
    // stays, 1 becomes 0 and the item is cleared below.
    if (slot->Count() - 1.0f >= 0.0f) {
        slot->SetCount(slot->Count() - 1.0f);
        auto* ui = weilder.GetComponent<core::IInventoryUI>();
        // The order matters to the UI: it hears of the drop while the slot still holds the item
        // with its new count, and of the slot change only after an empty slot has been cleared.
        if (ui != nullptr)
            ui->OnDropInventoryItem(slot);
        if (slot->Count() == 0.0f)
            slot->SetItem(nullptr);
        if (ui != nullptr)
            ui->OnActiveSlotChange();
    }
}

engine::GameObject* InventoryGameObject::Drop(const std::shared_ptr<core::IInventorySlot>& slot,
                                              const glm::vec3& position, const glm::quat& rotation) {
    // Holds its own share of the item, so it stays valid for the whole method whatever happens to
    // the slot.
    const std::shared_ptr<core::IInventoryItem> item = slot->Item();
    engine::GameObject* made = nullptr;
    const core::IPrefabConfiguration* config = item->ItemConfiguration();
    // Only an item with CollectableSettings leaves a copy lying in the world. For others the
    // result is null, though the held object is still destroyed below.
    if (config != nullptr && config->HasConfiguration(core::Config::CollectableSettings)) {
        made = gamePrefabRepository_->GetGameObject(item->PrefabName(), position, rotation, true);
        // The copy may carry this same kind of component, whose Awake would go on to make an
        // aiming preview; the task switches that off.
        if (made != nullptr && made->GetComponent<core::IInventoryGameObject>() != nullptr)
            StartTask(DissablePreviewAtEndOfFrame(made));
    }
    if (auto held = item->GameObject())
        GetWorld().Destroy(*held);
    return made;
}

// Takes a handle because the copy may be destroyed before the frame ends, for which the test after
// the wait is there.
engine::Task InventoryGameObject::DissablePreviewAtEndOfFrame(engine::Handle<engine::GameObject> dropped) {
    co_await engine::EndOfFrame();
    if (dropped) {
        if (auto* lying = dropped->GetComponent<core::IInventoryGameObject>())
            lying->DissablePreview();
    }
}

const std::vector<core::AnimationSetting>& InventoryGameObject::ListFor(
    const core::WieldedItemSettings& settings) const {
    const std::string clean = core::GetCleanName(&Owner());
    // The content's lists are keyed by item, by "Default.<kind>" or plainly "Default".
    for (const std::string& key : {clean, "Default." + KindOfName(clean), std::string("Default")}) {
        if (auto found = settings.AnimationOverride.find(key); found != settings.AnimationOverride.end())
            return found->second;
    }
    throw std::out_of_range("No animation override for " + clean);
}

const core::AnimationSetting& InventoryGameObject::PickOne(
    const std::vector<core::AnimationSetting>& choices) {
    // Without this test the upper bound below would wrap around, since the size is unsigned and 0
    // - 1 is a huge number.
    if (choices.empty())
        throw std::out_of_range("An animation override list is empty.");
    // Both bounds are inclusive, hence the minus one: a list of 3 draws an index from 0 to 2.
    std::uniform_int_distribution<size_t> pick(0, choices.size() - 1);
    return choices[pick(random_)];
}

// The lists belong to the wielder's configuration and are searched by this item's name, so each
// character can hold the same item in its own way. A wielder without configuration throws.
const std::vector<core::AnimationSetting>& InventoryGameObject::AnimationOverride(
    engine::GameObject& weilder) const {
    const auto& config = RequireConfig(configprovider_->GetConfigFor(&weilder), weilder);
    return ListFor(
        config.GetConfigurationValue<core::WieldedItemSettings>(core::Config::WieldedItemSettings));
}

void InventoryGameObject::SwapClip(engine::GameObject& weilder, const std::string& slotName,
                                   const std::string& clipName) const {
    core::CommonGameObjectExtensions::ChangeAnimationClip(
        weilder, slotName, animationClipRepository_->GetAnimationClip(clipName));
}

void InventoryGameObject::RaiseItemEvent(core::EventType type, engine::GameObject& weilder,
                                         const std::shared_ptr<core::IInventoryItem>& item) const {
    // Stays null when the wielder has no inventory; the event is raised even so.
    std::shared_ptr<core::IInventorySlot> slot;
    if (auto* inventory = weilder.GetComponent<core::IInventory>())
        slot = inventory->ActiveInventorySlot();
    // Looked up by the item's name, not taken from this object or the wielder, and null when there
    // is no item.
    const core::IPrefabConfiguration* config =
        item != nullptr ? configprovider_->GetConfigFor(item->PrefabName()) : nullptr;
    eventManager_->TriggerEvent(
        type, std::make_shared<core::InventoryItemEventPayload>(slot, item, &weilder, config));
}

void InventoryGameObject::Weild(engine::Handle<engine::GameObject> weilder,
                                std::shared_ptr<core::IInventoryItem> item) {
    if (!weilder)
        return;
    // Missing configuration, a missing list or an empty one throws here, before any clip is
    // swapped and before the event is raised.
    const core::AnimationSetting& chosen = PickOne(AnimationOverride(*weilder));
    const auto& config = RequireConfig(configprovider_->GetConfigFor(weilder.Get()), *weilder);
    SwapClip(*weilder, AnimationSlots(config).Aim, chosen.AnimationName);
    RaiseItemEvent(core::EventType::InventoryItemWielded, *weilder, item);
}

void InventoryGameObject::SetIdleActiveAnimation(engine::GameObject& weilder) {
    const core::IPrefabConfiguration* config = configprovider_->GetConfigFor(&weilder);
    // The idle settings are optional, so a wielder without them keeps its idle clip. Once they
    // exist, a matching list is required, since ListFor and PickOne throw without one.
    if (config == nullptr || !config->HasConfiguration(core::Config::WieldedItemIdleSettings))
        return;
    const auto& idle =
        config->GetConfigurationValue<core::WieldedItemSettings>(core::Config::WieldedItemIdleSettings);
    const core::AnimationSetting& chosen = PickOne(ListFor(idle));
    SwapClip(weilder, AnimationSlots(*config).Idle, chosen.AnimationName);
}

// An item without a configured layer is animated on layer 1, one of the two layers UnWeild resets.
int InventoryGameObject::GetLayerIndex(const core::IInventoryItem& item) {
    const core::IPrefabConfiguration* config = item.ItemConfiguration();
    if (config == nullptr || !config->HasConfiguration(core::Config::AnimationLayerIndex))
        return 1;
    return config->GetConfigurationValue<std::int32_t>(core::Config::AnimationLayerIndex);
}

// Despite the name, the result is used as a bool parameter of the animator: Raise sets it on the
// way up and clears it on the way down.
std::string InventoryGameObject::GetAnimationTrigger(const core::IInventoryItem& item) {
    const core::IPrefabConfiguration* config = item.ItemConfiguration();
    if (config == nullptr || !config->HasConfiguration(core::Config::WieldTriggerName))
        return "Aim";
    return config->GetConfigurationValue<std::string>(core::Config::WieldTriggerName);
}

void InventoryGameObject::Activate(engine::Handle<engine::GameObject> weilder,
                                   std::shared_ptr<core::IInventoryItem> item) {
    Raise(weilder, item, true);
}

void InventoryGameObject::DeActivate(engine::Handle<engine::GameObject> weilder,
                                     std::shared_ptr<core::IInventoryItem> item) {
    Raise(weilder, item, false);
}

// Activating and deactivating share this one path, so whatever is set on the way up is undone on
// the way down. The idle clip is the exception: it is drawn anew each time, in both directions. A
// missing animator skips only the layer and the bool; the preview and the event still follow.
void InventoryGameObject::Raise(const engine::Handle<engine::GameObject>& weilder,
                                const std::shared_ptr<core::IInventoryItem>& item, bool up) {
    if (!weilder || item == nullptr)
        return;
    SetIdleActiveAnimation(*weilder);
    if (auto* animator = weilder->GetComponent<engine::Animator>()) {
        // Full weight lets the item's layer show while it is raised; weight 0 takes its influence
        // away again.
        animator->SetLayerWeight(GetLayerIndex(*item), up ? 1.0f : 0.0f);
        animator->SetBool(GetAnimationTrigger(*item), up);
    }
    SetPreviewActive(up);
    RaiseItemEvent(up ? core::EventType::InventoryItemActivated : core::EventType::InventoryItemDeActivated,
                   *weilder, item);
}

void InventoryGameObject::UnWeild(engine::Handle<engine::GameObject> weilder) {
    if (!weilder)
        return;
    // Uses fixed parameter names and layers because no item is passed in: layer 0 gets full weight
    // and layer 1 none.
    if (auto* animator = weilder->GetComponent<engine::Animator>()) {
        animator->SetBool("Aim", false);
        animator->SetBool("Wield", false);
        animator->SetLayerWeight(0, 1.0f);
        animator->SetLayerWeight(1, 0.0f);
    }
    const core::IPrefabConfiguration* config = configprovider_->GetConfigFor(weilder.Get());
    // Tested first so that unwielding from a character without animation settings ends quietly
    // instead of failing in the read.
    if (config != nullptr && config->HasConfiguration(core::Config::DefaultActorAnimationSettings)) {
        const std::string& idle = AnimationSlots(*config).Idle;
        // The slot gets the clip that bears the slot's own name, which replaces whatever
        // SetIdleActiveAnimation had put there.
        SwapClip(*weilder, idle, idle);
    }
}

}  // namespace tarnwell::inventory
