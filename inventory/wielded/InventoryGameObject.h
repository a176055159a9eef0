#pragma once
// The component on the scene object of an item a character can hold, and the base of the weapon,
// explosive and wallet objects. It swaps the wielder's clips when the item is wielded, raised to
// aim, lowered and put away, shows the item's preview visual while raised, heals on use and runs
// the drop sequence that turns the held item into a lying one.
//
// IsWielding is true from creation until the preview handling ends (SpawnVisualTimer seconds, a
// fixed step and an end of frame later); the last writer of the flag decides.

#include "core/assets/AnimationLookups.h"
#include "core/config/IPrefabConfigurationProvider.h"
#include "core/contracts/inventory/IInventoryGameObject.h"
#include "core/events/IEventManager.h"
#include "core/prefabs/IGamePrefabRepository.h"
#include "core/settings/AnimationSetting.h"
#include "core/settings/WieldedItemSettings.h"
#include "engine/di/Inject.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "inventory/world/IDropable.h"

#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace tarnwell::inventory {

class InventoryGameObject : public engine::Component, public core::IInventoryGameObject, public IDropable {
public:
    /// Seconds between a use and its healing.
    static constexpr float kUseDelay = 0.35f;

    using Inject = engine::Deps<core::IGamePrefabRepository, core::IPrefabConfigurationProvider,
                                core::IAddressedAnimationClipRepository, core::IEventManager>;
    InventoryGameObject(std::shared_ptr<core::IGamePrefabRepository> gamePrefabRepository,
                        std::shared_ptr<core::IPrefabConfigurationProvider> configprovider,
                        std::shared_ptr<core::IAddressedAnimationClipRepository> animationClipRepository,
                        std::shared_ptr<core::IEventManager> eventManager);

    /// Reads the configuration and starts the preview handling.
    void Awake() override;

    /// Reads SpawnVisualTimer and whether a preview is configured; a failure keeps what was read.
    void Init() override;
    /// Nothing: only weapons fire.
    void Trigger(engine::Handle<engine::GameObject> wielder,
                 std::shared_ptr<core::IInventorySlot> slot) override;
    /// Starts the use animation and heals the wielder kUseDelay seconds later. The slot keeps the
    /// item: it can be used again.
    void Use(engine::Handle<engine::GameObject> weilder, std::shared_ptr<core::IInventorySlot> slot) final;
    /// The drop sequence; runs to its end at once, failures go to the log. `animate` has no effect.
    void Drop(engine::Handle<engine::GameObject> weilder, std::shared_ptr<core::IInventorySlot> slot,
              bool animate, core::InventoryDropContext inventoryDropContext) final;
    /// The base put-down: a lying collectable copy when the item has CollectableSettings (else
    /// none), and the held object destroyed.
    engine::GameObject* Drop(const std::shared_ptr<core::IInventorySlot>& slot, const glm::vec3& position,
                             const glm::quat& rotation) override;
    /// Swaps in a wield clip and raises InventoryItemWielded. Throws when the wielder has no
    /// WieldedItemSettings or no list for this object.
    void Weild(engine::Handle<engine::GameObject> weilder,
               std::shared_ptr<core::IInventoryItem> item) override;
    /// Wielded idle, item layer and bool on, preview shown, InventoryItemActivated.
    void Activate(engine::Handle<engine::GameObject> weilder,
                  std::shared_ptr<core::IInventoryItem> item) override;
    /// Wielded idle, item layer and bool off, preview hidden, InventoryItemDeActivated.
    void DeActivate(engine::Handle<engine::GameObject> weilder,
                    std::shared_ptr<core::IInventoryItem> item) override;
    /// The unarmed animator state and the plain idle clip.
    void UnWeild(engine::Handle<engine::GameObject> weilder) override;
    [[nodiscard]] bool IsWielding() const final { return isWielding_; }
    void SetIsWielding(bool wielding) final { isWielding_ = wielding; }
    [[nodiscard]] bool PreviewDissabled() const final { return previewDissabled_; }
    void SetPreviewDissabled(bool dissabled) final { previewDissabled_ = dissabled; }
    void DissablePreview() final;

    /// The preview visual, once made; none before.
    [[nodiscard]] engine::GameObject* PreviewVisual() const { return previewVisual_.Get(); }

protected:
    /// Makes the hidden preview visual at the barrel (or the object's origin).
    virtual engine::Task InitalizePreview();

    /// Swaps a random entry of the wielder's WieldedItemIdleSettings in for its idle clip.
    void SetIdleActiveAnimation(engine::GameObject& weilder);
    /// AnimationLayerIndex of the item, 1 without.
    [[nodiscard]] static int GetLayerIndex(const core::IInventoryItem& item);
    /// WieldTriggerName of the item, "Aim" without.
    [[nodiscard]] static std::string GetAnimationTrigger(const core::IInventoryItem& item);
    /// The wielder's wield clips for this object (see ListFor). Throws without WieldedItemSettings.
    [[nodiscard]] const std::vector<core::AnimationSetting>& AnimationOverride(
        engine::GameObject& weilder) const;
    /// The list under this object's clean name, else "Default." + its kind, else "Default".
    /// Throws std::out_of_range when none of them is there.
    [[nodiscard]] const std::vector<core::AnimationSetting>& ListFor(
        const core::WieldedItemSettings& settings) const;
    /// One entry drawn uniformly.
    [[nodiscard]] const core::AnimationSetting& PickOne(const std::vector<core::AnimationSetting>& choices);
    /// Puts the named clip of the repository in place of the wielder's `slotName` clip.
    void SwapClip(engine::GameObject& weilder, const std::string& slotName,
                  const std::string& clipName) const;
    /// Raises an inventory event about the item with the wielder's active slot.
    void RaiseItemEvent(core::EventType type, engine::GameObject& weilder,
                        const std::shared_ptr<core::IInventoryItem>& item) const;
    /// The configuration of this object; none when it has none.
    [[nodiscard]] const core::IPrefabConfiguration* OwnConfig() const;

    std::shared_ptr<core::IGamePrefabRepository> gamePrefabRepository_;
    std::shared_ptr<core::IPrefabConfigurationProvider> configprovider_;
    std::shared_ptr<core::IAddressedAnimationClipRepository> animationClipRepository_;
    std::shared_ptr<core::IEventManager> eventManager_;
    bool isWielding_ = true;
    /// The item's own draws (clips, spread), from one fixed seed: a scripted headless fight
    /// plays out the same way every time.
    std::mt19937 random_{kRandomSeed};

private:
    static constexpr std::uint32_t kRandomSeed = 0x17e3a11u;

    engine::Task HandlePreview();
    engine::Task PerformUseAction(engine::Handle<engine::GameObject> weilder,
                                  std::shared_ptr<core::IInventorySlot> slot, std::string animationName,
                                  float animationDelay);
    engine::Task DissablePreviewAtEndOfFrame(engine::Handle<engine::GameObject> dropped);
    void PerformDropAction(engine::GameObject& weilder, const std::shared_ptr<core::IInventorySlot>& slot,
                           core::InventoryDropContext context);
    void SetPreviewActive(bool active);
    /// Raises (aim) or lowers the item: wielded idle, layer weight, bool, preview, event.
    void Raise(const engine::Handle<engine::GameObject>& weilder,
               const std::shared_ptr<core::IInventoryItem>& item, bool up);

    engine::Handle<engine::GameObject> previewVisual_;
    float previewSpawnDelay_ = 0.0f;
    bool previewDissabled_ = false;
};

}  // namespace tarnwell::inventory
