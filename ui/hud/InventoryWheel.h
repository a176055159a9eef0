#pragma once
// The weapon control of a level's heads-up display: the wielded item's picture with its
// ammunition ("{0} / {1}": rounds in the weapon over the player's stock; "No Ammo!" in red,
// pulsing; "-" with nothing in hand) and count, refreshed every 0.25 s of game time; the fire
// button, which runs the wielded item's "Trigger" command every frame while held; and the wheel
// "InventoryWheel" of the player's occupied slots, which opens in slow motion (time scale 0.25)
// and wields the slot chosen. A choice, closing the wheel, Unwield, the game menu and the end of
// the level put time back to normal; after the end of the level the control is gone for good.
//
// It listens from its start for the life of the bus (the bus skips destroyed receivers).

#include "core/contracts/inventory/IInventory.h"
#include "core/contracts/inventory/IPlayerInventoryRepositoryProxy.h"
#include "core/contracts/ui/ISnapshotFactory.h"
#include "core/events/IEventManager.h"
#include "core/game/ILevelMapGenerator.h"
#include "engine/di/Inject.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/OnScreenControls.h"
#include "engine/ui/Text.h"
#include "ui/hud/RadialMenuItem.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tarnwell::ui {

class InventoryWheel final : public engine::Component {
public:
    using Inject = engine::Deps<engine::Maybe<core::ILevelMapGenerator>,
                                engine::Maybe<core::ISnapshotFactory>, engine::Maybe<core::IEventManager>,
                                engine::Maybe<core::IPlayerInventoryRepositoryProxy>>;

    static constexpr float kSlowMotion = 0.25f;
    static constexpr double kRefreshSeconds = 0.25;
    static constexpr const char* kWheelName = "InventoryWheel";

    InventoryWheel(std::shared_ptr<core::ILevelMapGenerator> mapGenerator,
                   std::shared_ptr<core::ISnapshotFactory> snapshotFactory,
                   std::shared_ptr<core::IEventManager> eventManager,
                   std::shared_ptr<core::IPlayerInventoryRepositoryProxy> inventoryRepository);

    // Set on the template; the four display parts are else found by name below the control
    // ("CurrentItem", "Ordnance", "ItemCount", "Message").
    engine::Handle<engine::Image> CurrentItem;
    engine::Handle<engine::Text> Ordnance;
    engine::Handle<engine::Text> ItemCount;
    engine::Handle<engine::Text> Message;
    engine::Handle<engine::GameObject> Background;
    engine::Handle<engine::GameObject> CurrentItemDisplay;
    engine::Handle<engine::Image> OrdnanceImage;
    engine::Handle<engine::FireButton> MainCommandButton;
    /// The template's buttons for the three operations below; each may be missing.
    engine::Handle<engine::Button> OpenWheelButton;
    engine::Handle<engine::Button> GameMenuButton;
    engine::Handle<engine::Button> UnwieldButton;

    void Start() override;
    void Update() override;

    void ShowInventoryWheel();
    void ShowGameMenu();
    void Unwield();
    /// A wheel button was chosen: the slot at that index becomes the active one (an empty slot
    /// leaves nothing in hand); a key that names no slot changes nothing. The wheel closes.
    void WieldItem(const std::string& key);
    /// The wheel was closed.
    void OnDissabled();
    void OnButtonDown();
    void OnButtonUp();

    [[nodiscard]] const std::vector<RadialMenuItem>& Items() const { return items_; }
    [[nodiscard]] engine::RadialMenu* Wheel() const;
    [[nodiscard]] bool IsTriggerDown() const { return triggerDown_; }
    [[nodiscard]] bool HasTriggerCommand() const { return triggerCommand_ != nullptr; }
    [[nodiscard]] bool IsAmmoPulsing() const { return existingAmmoTween_.has_value(); }
    [[nodiscard]] bool IsHintPulsing() const { return existingTween_.has_value(); }

    void OnLevelEnd(const core::EventPayloadPtr& payload);
    void OnInventoryItemWielded(const core::EventPayloadPtr& payload);
    void OnInventoryActiveSlotChanged(const core::EventPayloadPtr& payload);

private:
    void Listen();
    void FindParts();
    void HookControls();
    void CreateMenu();
    void HideWheel();
    void NoSelectionCheck();
    void OnItemWielded(const std::shared_ptr<core::IInventorySlot>& slot);
    void ShowAmmunitionPicture(const core::IInventoryItem& item);
    void RefreshReadouts();
    void ShowAmmunition(const core::IInventorySlot& slot, const std::string& ammoPrefab);
    void StopHintPulse();
    void StopAmmoPulse();
    [[nodiscard]] bool IsPlayers(const core::EventPayloadPtr& payload) const;
    [[nodiscard]] core::IInventory* Inventory() const;
    [[nodiscard]] std::optional<engine::Tween> Pulse(engine::Text& text) const;
    void SetTimeScale(float scale);

    std::shared_ptr<core::ILevelMapGenerator> mapGenerator_;
    std::shared_ptr<core::ISnapshotFactory> snapshotFactory_;
    std::shared_ptr<core::IEventManager> eventManager_;
    std::shared_ptr<core::IPlayerInventoryRepositoryProxy> inventoryRepository_;
    engine::Handle<engine::Component> inventory_;
    std::vector<RadialMenuItem> items_;
    double nextUpdate_ = kRefreshSeconds;
    std::optional<engine::Tween> existingTween_;
    std::optional<engine::Tween> existingAmmoTween_;
    bool gameOver_ = false;
    engine::Handle<engine::GameObject> player_;
    std::shared_ptr<core::SlotCommand> triggerCommand_;
    bool triggerDown_ = false;
    engine::Handle<engine::RadialMenu> wheel_;
    bool listening_ = false;
};

}  // namespace tarnwell::ui
