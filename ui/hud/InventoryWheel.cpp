/*
 * Keeps the weapon display, the fire button and the radial wheel in step with the player's
 * inventory. Start finds the player and the parts and hooks up the controls; after that, changes
 * arrive as bus events or wheel choices, and both end in OnItemWielded, which sets the picture and
 * picks the command the fire button runs. Update runs that command while the button is held and
 * polls the inventory for the ammunition and count texts. Opening and closing the wheel go through
 * ShowInventoryWheel and HideWheel, which must stay mirror images because they share the time
 * scale and the visibility of the same parts.
 */
#include "ui/hud/InventoryWheel.h"

#include "core/commands/CommandVerbs.h"
#include "core/commands/ICommand.h"
#include "core/config/CleanName.h"
#include "core/events/Listener.h"
#include "core/events/payloads/GameMenuPayload.h"
#include "core/events/payloads/InventoryItemEventPayload.h"
#include "core/settings/WeaponSettings.h"
#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/tween/TransformTweens.h"
#include "ui/hud/HudParts.h"

#include <fmt/format.h>
#include <charconv>
#include <utility>

namespace tarnwell::ui {
namespace {

constexpr int kThumbnailSize = 64;
constexpr float kPulseScale = 2.0f;
constexpr float kPulseSeconds = 0.5f;
const glm::vec4 kRed{1.0f, 0.0f, 0.0f, 1.0f};
const glm::vec4 kWhite{1.0f, 1.0f, 1.0f, 1.0f};
constexpr const char* kSelectItem = "Select Item";
constexpr const char* kNoAmmo = "No Ammo!";
constexpr const char* kNothing = "-";

// Null means "not a weapon": the item has no configuration or its configuration holds no weapon
// settings. The check comes before the read, so settings are only read where they exist.
const core::WeaponSettings* WeaponOf(const core::IInventoryItem& item) {
    const core::IPrefabConfiguration* config = item.ItemConfiguration();
    if (config == nullptr ||
        !config->HoldsConfigurationOf<core::WeaponSettings>(core::Config::WeaponSettings))
        return nullptr;
    return config->ReadConfigurationValue<core::WeaponSettings>(core::Config::WeaponSettings).Value();
}

// Accepts null, so callers can pass the result of a handle's Get() without a check of their own.
void SetActive(engine::Component* part, bool on) {
    if (part != nullptr)
        part->Owner().SetActive(on);
}

void SetActive(const engine::Handle<engine::GameObject>& part, bool on) {
    if (engine::GameObject* object = part.Get())
        object->SetActive(on);
}

// A part set on the template wins over the search by name. An object of the right name without a T
// yields no part, which is why users of these handles test them for null.
template <class T>
void FindIfUnset(engine::Handle<T>& part, const engine::GameObject& root, std::string_view name) {
    if (part.Get() != nullptr)
        return;
    if (engine::GameObject* found = OnlyActiveDescendant(root, name))
        part = found->GetComponent<T>();
}

}  // namespace

InventoryWheel::InventoryWheel(std::shared_ptr<core::ILevelMapGenerator> mapGenerator,
                               std::shared_ptr<core::ISnapshotFactory> snapshotFactory,
                               std::shared_ptr<core::IEventManager> eventManager,
                               std::shared_ptr<core::IPlayerInventoryRepositoryProxy> inventoryRepository)
    : mapGenerator_(std::move(mapGenerator)),
      snapshotFactory_(std::move(snapshotFactory)),
      eventManager_(std::move(eventManager)),
      inventoryRepository_(std::move(inventoryRepository)) {}

// The order matters: NoSelectionCheck reads the inventory and writes to the Message text, so the
// player and the parts must be found before it runs.
void InventoryWheel::Start() {
    Listen();
    if (engine::GameObject* player = mapGenerator_ != nullptr ? mapGenerator_->GetPlayer1() : nullptr) {
        player_ = player;
        // The inventory is kept as a handle to its component, which notices when the object is
        // destroyed; Inventory() casts it back to the interface. An inventory that is no component
        // leaves the handle empty.
        inventory_ = dynamic_cast<engine::Component*>(player->GetComponent<core::IInventory>());
    }
    FindParts();
    if (engine::RadialMenu* wheel = Wheel()) {
        // The listener holds a handle instead of a bare this, because the wheel is a separate
        // object and may outlive this control.
        wheel->onDisabled.AddListener([handle = engine::Handle<InventoryWheel>(this)] {
            if (InventoryWheel* self = handle.Get())
                self->OnDissabled();
        });
        wheel->Disable();
    }
    SetActive(CurrentItemDisplay, true);
    SetActive(Background, false);
    NoSelectionCheck();
    HookControls();
}

void InventoryWheel::Listen() {
    if (eventManager_ == nullptr || listening_)
        return;
    // Set so that a repeated call cannot register the listeners a second time.
    listening_ = true;
    for (const core::EventType type :
         {core::EventType::LevelComplete, core::EventType::LevelFailed, core::EventType::PlayerDeath})
        eventManager_->StartListening(type, core::EventListener::Of<&InventoryWheel::OnLevelEnd>(*this));
    eventManager_->StartListening(core::EventType::InventoryItemWielded,
                                  core::EventListener::Of<&InventoryWheel::OnInventoryItemWielded>(*this));
    eventManager_->StartListening(
        core::EventType::OnInventoryActiveSlotChanged,
        core::EventListener::Of<&InventoryWheel::OnInventoryActiveSlotChanged>(*this));
}

void InventoryWheel::FindParts() {
    // Noted before the search, since afterwards a picture set on the template and one found by
    // name look the same. Only one found by name is hidden here until an item is wielded.
    const bool ownPicture = CurrentItem.Get() != nullptr;
    FindIfUnset(CurrentItem, Owner(), "CurrentItem");
    if (!ownPicture)
        SetActive(CurrentItem.Get(), false);
    FindIfUnset(Ordnance, Owner(), "Ordnance");
    FindIfUnset(ItemCount, Owner(), "ItemCount");
    FindIfUnset(Message, Owner(), "Message");
}

void InventoryWheel::HookControls() {
    const engine::Handle<InventoryWheel> self(this);
    // Binds a button to a member function; the handle is resolved at each click, so a click after
    // the control is destroyed does nothing.
    auto hook = [&self](engine::Button* button, void (InventoryWheel::*operation)()) {
        if (button != nullptr)
            button->onClick.AddListener([self, operation] {
                if (InventoryWheel* wheel = self.Get())
                    (wheel->*operation)();
            });
    };
    hook(OpenWheelButton.Get(), &InventoryWheel::ShowInventoryWheel);
    hook(GameMenuButton.Get(), &InventoryWheel::ShowGameMenu);
    hook(UnwieldButton.Get(), &InventoryWheel::Unwield);
    if (engine::FireButton* fire = MainCommandButton.Get()) {
        fire->onPress.AddListener([self] {
            if (InventoryWheel* wheel = self.Get())
                wheel->OnButtonDown();
        });
        fire->onRelease.AddListener([self] {
            if (InventoryWheel* wheel = self.Get())
                wheel->OnButtonUp();
        });
        // Disabled until OnItemWielded finds a "Trigger" command on the item in hand.
        fire->SetEnabledControl(false);
    }
}

// Searches the world once and remembers the first menu of the right name; if that menu is
// destroyed, the handle reads null and the next call searches again. The const_cast only fills
// this cache.
engine::RadialMenu* InventoryWheel::Wheel() const {
    if (engine::RadialMenu* known = wheel_.Get())
        return known;
    for (engine::RadialMenu* menu : GetWorld().FindObjectsOfType<engine::RadialMenu>(true)) {
        if (menu->MenuName() == kWheelName) {
            const_cast<InventoryWheel*>(this)->wheel_ = menu;
            return menu;
        }
    }
    return nullptr;
}

core::IInventory* InventoryWheel::Inventory() const {
    return dynamic_cast<core::IInventory*>(inventory_.Get());
}

void InventoryWheel::SetTimeScale(float scale) {
    GetWorld().GetClock().SetTimeScale(scale);
}

// Tells the player's events from those of other inventory owners by name, ignoring case: an owner
// "Player1" becomes "player1" and matches, "Guard" does not. A true result also proves the
// payload's type, and the static_casts in the two callers rely on that.
bool InventoryWheel::IsPlayers(const core::EventPayloadPtr& payload) const {
    const auto* inventory = dynamic_cast<const core::InventoryItemEventPayload*>(payload.get());
    const engine::GameObject* owner = inventory != nullptr ? inventory->InventoryOwner.Get() : nullptr;
    return owner != nullptr && core::ToLowerInvariant(owner->Name()).find("player") != std::string::npos;
}

void InventoryWheel::OnLevelEnd(const core::EventPayloadPtr& /*payload*/) {
    SetTimeScale(1.0f);
    // Switching the object off could be undone by whoever switches it on again; with this flag the
    // next due refresh in Update turns it off once more.
    gameOver_ = true;
    Owner().SetActive(false);
}

void InventoryWheel::OnInventoryItemWielded(const core::EventPayloadPtr& payload) {
    if (IsPlayers(payload))
        OnItemWielded(static_cast<const core::InventoryItemEventPayload&>(*payload).Slot);
}

void InventoryWheel::OnInventoryActiveSlotChanged(const core::EventPayloadPtr& payload) {
    if (!IsPlayers(payload))
        return;
    // The wheel is rebuilt first, so its entries already match the inventory when the display
    // changes.
    CreateMenu();
    OnItemWielded(static_cast<const core::InventoryItemEventPayload&>(*payload).Slot);
}

// Rebuilds the wheel and items_ together from nothing, so neither keeps entries of slots that have
// changed. Without an inventory both end up empty.
void InventoryWheel::CreateMenu() {
    engine::RadialMenu* wheel = Wheel();
    if (wheel != nullptr)
        wheel->Clear();
    items_.clear();
    core::IInventory* inventory = Inventory();
    if (inventory == nullptr)
        return;
    const auto& slots = inventory->InventorySlots();
    for (size_t i = 0; i < slots.size(); ++i) {
        // The entry is made with the slot's index in the inventory, not its place on the wheel. If
        // slot 1 yields no entry, slot 2 becomes the second button but is still made with index 2.
        std::optional<RadialMenuItem> entry = MakeRadialMenuItem(i, slots[i].get(), snapshotFactory_.get());
        if (!entry)
            continue;
        if (wheel != nullptr)
            wheel->AddButton(entry->buttonInfo,
                             [self = engine::Handle<InventoryWheel>(this)](const std::string& key) {
                                 if (InventoryWheel* control = self.Get())
                                     control->WieldItem(key);
                             });
        entry->buttonInfo->text = FirstRecordLabel(*slots[i]);
        items_.push_back(std::move(*entry));
    }
}

// Shows the red hint unless the inventory's active slot holds an item. It is called again and
// again, so the pulse starts only if none is running; a second one would overwrite the stored
// tween, and StopHintPulse could no longer end the first.
void InventoryWheel::NoSelectionCheck() {
    core::IInventory* inventory = Inventory();
    const auto active = inventory != nullptr ? inventory->ActiveInventorySlot() : nullptr;
    if (active != nullptr && active->Item() != nullptr)
        return;
    if (engine::Text* hint = Message.Get()) {
        WriteText(*hint, kSelectItem);
        hint->SetColor(kRed);
        if (!existingTween_)
            existingTween_ = Pulse(*hint);
    }
    SetActive(OrdnanceImage.Get(), false);
}

// Grows the text to twice its size in 0.5 s and shrinks it back in the next 0.5 s, until the tween
// is killed. Without a tween system the result is empty, so the text stays still and a later call
// tries again.
std::optional<engine::Tween> InventoryWheel::Pulse(engine::Text& text) const {
    auto* tweens = GetWorld().FindModule<engine::TweenSystem>();
    if (tweens == nullptr)
        return std::nullopt;
    engine::Tween pulse =
        engine::TweenScale(*tweens, text.Owner().GetTransform(), kPulseScale, kPulseSeconds);
    pulse.SetLoops(-1, engine::LoopType::Yoyo);
    return pulse;
}

// Killing the tween leaves the text at whatever size it had reached, hence the reset to scale 1.
// Emptying the optional lets NoSelectionCheck start a new pulse later.
void InventoryWheel::StopHintPulse() {
    if (!existingTween_)
        return;
    existingTween_->Kill();
    existingTween_.reset();
    if (engine::Text* hint = Message.Get())
        hint->Owner().GetTransform().SetLocalScale(glm::vec3(1.0f));
}

// The same for the ammunition text; ShowAmmunition calls it at each refresh with rounds or stock
// left, so it usually returns at once.
void InventoryWheel::StopAmmoPulse() {
    if (!existingAmmoTween_)
        return;
    existingAmmoTween_->Kill();
    existingAmmoTween_.reset();
    if (engine::Text* readout = Ordnance.Get())
        readout->Owner().GetTransform().SetLocalScale(glm::vec3(1.0f));
}

void InventoryWheel::OnItemWielded(const std::shared_ptr<core::IInventorySlot>& slot) {
    if (engine::FireButton* fire = MainCommandButton.Get())
        fire->SetEnabledControl(false);
    // Dropped before the new item is looked at, so a held button cannot go on running the previous
    // item's command.
    triggerCommand_ = nullptr;
    const std::shared_ptr<core::IInventoryItem> item = slot != nullptr ? slot->Item() : nullptr;
    if (item == nullptr) {
        // An empty slot in hand: the display reads as no selection.
        if (engine::Image* picture = CurrentItem.Get()) {
            picture->SetSprite(std::nullopt);
            picture->Owner().SetActive(false);
        }
        // This asks the inventory and not the slot passed in, so the hint stays away if the active
        // slot still holds an item.
        NoSelectionCheck();
        return;
    }
    if (engine::Image* picture = CurrentItem.Get()) {
        // Without a snapshot factory the sprite is cleared, so the previous item's picture does
        // not remain.
        picture->SetSprite(
            snapshotFactory_ != nullptr
                ? snapshotFactory_->CreateSnapshot(item->PrefabName(), kThumbnailSize, kThumbnailSize)
                : std::nullopt);
        picture->Owner().SetActive(true);
    }
    if (engine::Text* hint = Message.Get())
        WriteText(*hint, "");
    // The hint is gone, so is its pulse.
    StopHintPulse();
    if (WeaponOf(*item) != nullptr)
        ShowAmmunitionPicture(*item);
    // The first command with the Trigger verb is taken. Commands that do not implement ICommand
    // have no verb to compare and are passed over; if none matches, the fire button stays
    // disabled.
    for (const std::shared_ptr<core::SlotCommand>& command : item->GetCommands(player_)) {
        const auto* described = dynamic_cast<const core::ICommand*>(command.get());
        if (described != nullptr && described->Verb() == core::CommandVerbs::Trigger) {
            triggerCommand_ = command;
            if (engine::FireButton* fire = MainCommandButton.Get())
                fire->SetEnabledControl(true);
            break;
        }
    }
}

void InventoryWheel::ShowAmmunitionPicture(const core::IInventoryItem& item) {
    engine::Image* picture = OrdnanceImage.Get();
    if (picture == nullptr)
        return;
    const core::WeaponSettings* weapon = WeaponOf(item);
    std::optional<engine::Sprite> thumbnail;
    if (weapon != nullptr && !weapon->AmmoPrefab.empty() && snapshotFactory_ != nullptr)
        thumbnail = snapshotFactory_->CreateSnapshot(weapon->AmmoPrefab, kThumbnailSize, kThumbnailSize);
    if (thumbnail) {
        picture->SetSprite(std::move(thumbnail));
        picture->preserveAspect = true;
    }
    // Moving from a std::optional leaves it engaged, so has_value() still tells whether a snapshot
    // was made. Without one the picture is hidden, even if it holds the sprite of an earlier
    // weapon.
    picture->Owner().SetActive(picture->GetSprite().has_value() && thumbnail.has_value());
}

void InventoryWheel::WieldItem(const std::string& key) {
    core::IInventory* inventory = Inventory();
    int index = -1;
    const auto [end, error] = std::from_chars(key.data(), key.data() + key.size(), index);
    // The whole key must be a number within the slots: "2" passes when there are three slots,
    // while "", "2x", "-1" and "3" are all refused with a warning.
    if (inventory != nullptr && error == std::errc() && end == key.data() + key.size() && index >= 0 &&
        static_cast<size_t>(index) < inventory->InventorySlots().size()) {
        // A copy of the pointer, so the slot stays alive for OnItemWielded even if
        // ActiveSlotChange alters the inventory's list.
        const std::shared_ptr<core::IInventorySlot> slot =
            inventory->InventorySlots()[static_cast<size_t>(index)];
        inventory->ActiveSlotChange(slot);
        OnItemWielded(slot);
    } else {
        engine::Log::Warning("InventoryWheel: no slot {0} to wield", key);
    }
    HideWheel();
}

void InventoryWheel::ShowInventoryWheel() {
    // Built anew at each opening, so the wheel shows what the slots hold now.
    CreateMenu();
    SetActive(Background, true);
    SetActive(CurrentItemDisplay, false);
    SetActive(MainCommandButton.Get(), false);
    if (engine::RadialMenu* wheel = Wheel())
        wheel->Enable();
    // At 0.25, one second of game time takes four real seconds.
    SetTimeScale(kSlowMotion);
}

// Undoes each step of ShowInventoryWheel. The hint is checked last because the wheel may close
// without a choice while nothing is in hand.
void InventoryWheel::HideWheel() {
    SetActive(Background, false);
    SetActive(CurrentItemDisplay, true);
    SetActive(MainCommandButton.Get(), true);
    if (engine::RadialMenu* wheel = Wheel())
        wheel->Disable();
    SetTimeScale(1.0f);
    NoSelectionCheck();
}

// Hooked to the wheel's own disabled event in Start, so the display and normal time also return
// when the wheel is closed by other means than a choice.
void InventoryWheel::OnDissabled() {
    HideWheel();
}

void InventoryWheel::Unwield() {
    // The inventory lets go of the item first, because the NoSelectionCheck inside HideWheel reads
    // the active slot to decide on the hint.
    if (core::IInventory* inventory = Inventory())
        inventory->ActiveSlotChange(nullptr);
    if (engine::Image* picture = CurrentItem.Get()) {
        picture->SetSprite(std::nullopt);
        picture->Owner().SetActive(false);
    }
    SetActive(OrdnanceImage.Get(), false);
    HideWheel();
    NoSelectionCheck();
}

void InventoryWheel::ShowGameMenu() {
    if (eventManager_ != nullptr)
        eventManager_->TriggerEvent(core::EventType::ShowOverlayDialog,
                                    std::make_shared<core::GameMenuPayload>());
    // Done even without a bus, so time does not stay slowed if the wheel was open.
    SetTimeScale(1.0f);
}

void InventoryWheel::OnButtonDown() {
    // Only notes that the button is held; Update does the firing.
    triggerDown_ = true;
}

void InventoryWheel::OnButtonUp() {
    triggerDown_ = false;
}

void InventoryWheel::Update() {
    core::IInventory* inventory = Inventory();
    // Stands before the time check below, so a held trigger runs each frame and not just at each
    // refresh. The command gets the slot active at that moment.
    if (triggerDown_ && triggerCommand_ != nullptr && inventory != nullptr)
        triggerCommand_->Execute(inventory->ActiveInventorySlot());
    const double now = GetWorld().GetClock().Time();
    if (now < nextUpdate_)
        return;
    if (gameOver_) {
        Owner().SetActive(false);
        return;
    }
    // Counted from the current time, not from the time that was due: a refresh at 0.30 s sets the
    // next to 0.55 s, so a long frame causes no burst of refreshes to catch up.
    nextUpdate_ = now + kRefreshSeconds;
    RefreshReadouts();
}

void InventoryWheel::RefreshReadouts() {
    core::IInventory* inventory = Inventory();
    const auto active = inventory != nullptr ? inventory->ActiveInventorySlot() : nullptr;
    const std::shared_ptr<core::IInventoryItem> item = active != nullptr ? active->Item() : nullptr;
    if (item == nullptr) {
        if (engine::Text* readout = Ordnance.Get())
            WriteText(*readout, kNothing);
        if (engine::Text* count = ItemCount.Get())
            WriteText(*count, kNothing);
        return;
    }
    const core::WeaponSettings* weapon = WeaponOf(*item);
    if (weapon == nullptr)
        return;
    ShowAmmunition(*active, weapon->AmmoPrefab);
    if (engine::Text* count = ItemCount.Get())
        WriteText(*count, FormatCount(active->Count()));
}

// Joins the rounds in the weapon and the player's stock: "6" and 24 read "6 / 24" in white. Only
// "0 / 0" counts as out of ammunition; "0 / 12" is shown as it is, since there is stock left to
// load.
void InventoryWheel::ShowAmmunition(const core::IInventorySlot& slot, const std::string& ammoPrefab) {
    engine::Text* readout = Ordnance.Get();
    if (readout == nullptr)
        return;
    if (ammoPrefab.empty()) {
        WriteText(*readout, "");
        return;
    }
    const auto stock =
        inventoryRepository_ != nullptr ? inventoryRepository_->GetOrdnance(ammoPrefab) : nullptr;
    const std::int32_t owned = stock != nullptr ? stock->OrdnanaceCount() : 0;
    // A weapon without records reads as empty.
    std::string rounds = FirstRecordLabel(slot);
    if (rounds.empty())
        rounds.push_back('0');  // not an assignment, which the optimiser misreads as an overlapping copy
    const std::string shown = fmt::format("{0} / {1}", rounds, owned);
    // The rounds come as a text label, so the finished text is compared instead of numbers.
    if (shown == "0 / 0") {
        WriteText(*readout, kNoAmmo);
        readout->SetColor(kRed);
        // This branch is reached at each refresh while ammunition is out; without the test a new
        // pulse would start every 0.25 s.
        if (!existingAmmoTween_)
            existingAmmoTween_ = Pulse(*readout);
        return;
    }
    WriteText(*readout, shown);
    readout->SetColor(kWhite);
    StopAmmoPulse();
}

}  // namespace tarnwell::ui
