/*
 * Builds the bar once in Initialise and then redraws parts of it as the inventory reports changes.
 * All slot buttons share one command and differ only in the slot passed as its argument; the
 * command hands that slot to the inventory's ActiveSlotChange. OnActiveSlotChange reads the active
 * slot back from the inventory and renews the border and the command buttons. Reports about a slot
 * reach its button through SlotOf. Scene objects are kept as handles and checked at each use,
 * since they can go away before the bar does.
 */
#include "ui/hud/UnitActorInventoryUi.h"

#include "core/commands/DelegateCommand.h"
#include "engine/log/Log.h"
#include "engine/scene/World.h"
#include "ui/hud/HudParts.h"

#include <any>
#include <utility>

namespace tarnwell::ui {
namespace {

constexpr int kThumbnailSize = 64;
constexpr std::string_view kInventoryPanel = "InventoryPanel";
constexpr std::string_view kActionPanel = "ActionPanel";

// The slot must have been stored as exactly this shared pointer type; any other content gives
// null, which the slot command ignores.
std::shared_ptr<core::IInventorySlot> SlotArgument(const std::any& value) {
    if (const auto* slot = std::any_cast<std::shared_ptr<core::IInventorySlot>>(&value))
        return *slot;
    return nullptr;
}

// The first active descendant of that exact name, the root itself left out.
engine::GameObject* ActiveDescendant(const engine::GameObject& root, std::string_view name) {
    // Searches depth first: a child's whole subtree comes before its next sibling. An inactive
    // child hides all below it, so with a matching panel under an inactive first child and another
    // under an active second child, the second panel is found.
    for (size_t i = 0; i < root.ChildCount(); ++i) {
        engine::GameObject& child = root.Child(i);
        if (!child.ActiveSelf())
            continue;
        if (child.Name() == name)
            return &child;
        if (engine::GameObject* found = ActiveDescendant(child, name))
            return found;
    }
    return nullptr;
}

}  // namespace

UnitActorInventoryUi::UnitActorInventoryUi(std::shared_ptr<core::IGuiStrategy> guiStrategy,
                                           std::shared_ptr<core::ISnapshotFactory> snapshotFactory)
    : guiStrategy_(std::move(guiStrategy)), snapshotFactory_(std::move(snapshotFactory)) {}

core::IInventory* UnitActorInventoryUi::Inventory() const {
    // The handle holds the inventory as a component, so it is cast back to the interface here.
    // Null once that component is gone, or when the inventory never was a component.
    return dynamic_cast<core::IInventory*>(inventory_.Get());
}

void UnitActorInventoryUi::Initialise(core::IInventory& inventory, engine::GameObject& inventoryHolder,
                                      engine::GameObject* parentUIElement) {
    engine::GameObject* panel =
        parentUIElement != nullptr ? ActiveDescendant(*parentUIElement, kInventoryPanel) : nullptr;
    menuContainer_ = panel;
    interactionPanel_ =
        parentUIElement != nullptr ? ActiveDescendant(*parentUIElement, kActionPanel) : nullptr;
    inventoryHolder_ = &inventoryHolder;
    // An inventory that is no component leaves this handle empty: the buttons are still built from
    // the reference, but the slot command and OnActiveSlotChange then find no inventory.
    inventory_ = dynamic_cast<engine::Component*>(&inventory);
    if (panel == nullptr || guiStrategy_ == nullptr) {
        // Buttons without a panel would stand outside every canvas, seen by no one.
        engine::Log::Warning("UnitActorInventoryUi: no {0} to hold the slots of {1}; no inventory bar",
                             kInventoryPanel, inventoryHolder.Name());
        return;
    }
    // Enabled, unlike the inventory's own slot-change command: a disabled command locks its button.
    engine::Handle<engine::Component> target = inventory_;
    // The command captures the handle, not the inventory or this object, so a button that outlives
    // the inventory does nothing when used.
    slotChangeCommand_ = std::make_shared<core::DelegateCommand<std::any>>(
        "",
        [target](const std::any& value) {
            auto* owner = dynamic_cast<core::IInventory*>(target.Get());
            if (const auto slot = SlotArgument(value); owner != nullptr && slot != nullptr)
                owner->ActiveSlotChange(slot);
        },
        core::Picture{}, "", engine::Handle<engine::GameObject>{}, "", std::any{}, true, false);
    engine::World& world = inventoryHolder.GetWorld();
    for (const std::shared_ptr<core::IInventorySlot>& slot : inventory.InventorySlots()) {
        engine::GameObject* button = guiStrategy_->GetButton(
            slotChangeCommand_, std::any(slot), core::UIButtonType::InventoryButton, false, false);
        // A slot that gets no button gets no holder either, so Slots() can be shorter than the
        // inventory's list and positions in the two need not agree.
        if (button == nullptr)
            continue;
        // The holder lives on an object of its own, not on the button, so it can outlast the
        // button; its Update then does nothing.
        auto& holder = world.CreateGameObject("UiSlot").AddComponent<UiSlot>();
        holder.initialise(*button, slot, linkContent_);
        playerUiInventory_.emplace_back(&holder);
        button->SetParent(panel, false);
    }
    // A second pass, run when all holders exist, because each call may end in OnActiveSlotChange,
    // which looks for the active slot's holder. With three slots the command buttons are built up
    // to three times, and only the last set remains.
    for (const std::shared_ptr<core::IInventorySlot>& slot : inventory.InventorySlots())
        OnAddInventoryItem(slot);
}

std::vector<UiSlot*> UnitActorInventoryUi::Slots() const {
    std::vector<UiSlot*> slots;
    for (const auto& slot : playerUiInventory_) {
        // Holders destroyed since are left out, so the result has no null entries.
        if (UiSlot* live = slot.Get())
            slots.push_back(live);
    }
    return slots;
}

std::vector<engine::GameObject*> UnitActorInventoryUi::CommandButtons() const {
    std::vector<engine::GameObject*> buttons;
    for (const auto& button : activeInventoryItemButtons_) {
        if (engine::GameObject* live = button.Get())
            buttons.push_back(live);
    }
    return buttons;
}

// Compares slots by identity, not by content, so callers must pass the very slot objects the
// inventory listed at Initialise. When no bar was built the list is empty and nothing is found,
// which is how later reports come to be ignored.
UiSlot* UnitActorInventoryUi::SlotOf(const core::IInventorySlot* slot) const {
    if (slot == nullptr)
        return nullptr;
    for (const auto& holder : playerUiInventory_) {
        UiSlot* live = holder.Get();
        if (live != nullptr && live->InventorySlot.get() == slot)
            return live;
    }
    return nullptr;
}

void UnitActorInventoryUi::OnAddInventoryItem(const std::shared_ptr<core::IInventorySlot>& slot) {
    // A null slot finds no holder, so this return also guards the uses of slot below.
    UiSlot* holder = SlotOf(slot.get());
    if (holder == nullptr || holder->ButtonObject.Get() == nullptr)
        return;
    const std::shared_ptr<core::IInventoryItem> item = slot->Item();
    for (engine::GameObject* content : TaggedChildren(*holder->ButtonObject, linkContent_)) {
        engine::Image* icon = FirstImageNamed(*content, kIconPart);
        if (item == nullptr)
            continue;
        // Without a thumbnail service the icon keeps the picture it has, and the count is still
        // written.
        if (icon != nullptr && snapshotFactory_ != nullptr) {
            icon->SetSprite(
                snapshotFactory_->CreateSnapshot(item->PrefabName(), kThumbnailSize, kThumbnailSize));
            icon->type = engine::ImageType::Filled;
            // A filled image draws only this share of itself; 1 shows the whole picture.
            icon->SetFillAmount(1.0f);
        }
        if (engine::Text* count = FirstText(*content)) {
            WriteText(*count, FormatCount(slot->Count()));
            count->SetAlignment(engine::TextAnchor::UpperLeft);
        }
    }
    // Runs for any slot, not only the active one: the item just added may be in the active slot,
    // and then the command buttons must be those of the new item.
    OnActiveSlotChange();
}

void UnitActorInventoryUi::OnActiveSlotChange() {
    // Done before any of the returns below, so that an active slot that is missing, unknown or
    // empty leaves no buttons of the former item behind.
    for (const auto& button : activeInventoryItemButtons_) {
        if (engine::GameObject* live = button.Get())
            live->GetWorld().Destroy(*live);
    }
    activeInventoryItemButtons_.clear();
    core::IInventory* inventory = Inventory();
    const std::shared_ptr<core::IInventorySlot> active =
        inventory != nullptr ? inventory->ActiveInventorySlot() : nullptr;
    UiSlot* holder = SlotOf(active.get());
    if (holder == nullptr || holder->ButtonObject.Get() == nullptr)
        return;
    // ShowBorder uses the active button's border without a check of its own, so it may only be
    // called once the border is known to exist.
    if (ChildNamed(*holder->ButtonObject, kBorderPart) != nullptr)
        ShowBorder(*holder);
    // The active slot cannot be null here, as SlotOf finds no holder for null.
    if (active->Item() != nullptr)
        AddCommandButtons(active);
}

void UnitActorInventoryUi::OnDropInventoryItem(const std::shared_ptr<core::IInventorySlot>& slot) {
    UiSlot* holder = SlotOf(slot.get());
    if (holder == nullptr || holder->ButtonObject.Get() == nullptr)
        return;
    for (engine::GameObject* content : TaggedChildren(*holder->ButtonObject, linkContent_)) {
        engine::Text* count = FirstText(*content);
        // A partial drop, say from 3 to 2, changes only the number. At 0 both the picture and the
        // number are cleared.
        if (slot->Count() != 0.0f) {
            if (count != nullptr)
                WriteText(*count, FormatCount(slot->Count()));
            continue;
        }
        if (engine::Image* icon = FirstImageNamed(*content, kIconPart))
            icon->SetSprite(std::nullopt);
        if (count != nullptr)
            WriteText(*count, "");
    }
}

void UnitActorInventoryUi::ShowBorder(const UiSlot& active) const {
    // Switches every border off before switching one on, so at most one shows and the previously
    // active slot need not be remembered. Only the image component is toggled; the border object
    // stays active and can be found again.
    for (const auto& holder : playerUiInventory_) {
        engine::GameObject* button = holder.Get() != nullptr ? holder->ButtonObject.Get() : nullptr;
        engine::GameObject* border = button != nullptr ? ChildNamed(*button, kBorderPart) : nullptr;
        if (auto* image = border != nullptr ? border->GetComponent<engine::Image>() : nullptr)
            image->SetEnabled(false);
    }
    engine::GameObject* border = ChildNamed(*active.ButtonObject, kBorderPart);
    if (auto* image = border->GetComponent<engine::Image>())
        image->SetEnabled(true);
}

// The slot must hold an item, which OnActiveSlotChange checks before the call.
void UnitActorInventoryUi::AddCommandButtons(const std::shared_ptr<core::IInventorySlot>& slot) {
    engine::GameObject* panel = interactionPanel_.Get();
    if (panel == nullptr || guiStrategy_ == nullptr)
        return;
    // Copied: the item's list may be rebuilt by the next call on the item.
    const std::vector<std::shared_ptr<core::SlotCommand>> commands =
        slot->Item()->GetCommands(inventoryHolder_);
    for (const std::shared_ptr<core::SlotCommand>& command : commands) {
        // Only a slot command that is also a full ICommand can be given to a button; others are
        // passed over.
        auto described = std::dynamic_pointer_cast<core::ICommand>(command);
        if (described == nullptr)
            continue;
        engine::GameObject* button =
            guiStrategy_->GetButton(described, std::any(slot), core::UIButtonType::MainButton, false, false);
        if (button == nullptr)
            continue;
        button->SetParent(panel, true);
        // Remembered so that the next OnActiveSlotChange can destroy it.
        activeInventoryItemButtons_.emplace_back(button);
    }
}

}  // namespace tarnwell::ui
