/*
 * Polls rather than listens: each Update reads the slot afresh and rewrites the texts, so a change
 * of item, count or record shows without any event.
 */
#include "ui/hud/UiSlot.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"
#include "ui/hud/HudParts.h"

#include <utility>

namespace tarnwell::ui {

void UiSlot::initialise(engine::GameObject& button, std::shared_ptr<core::IInventorySlot> slot,
                        std::string linkContent) {
    ButtonObject = &button;
    InventorySlot = std::move(slot);
    linkContent_ = std::move(linkContent);
}

void UiSlot::Update() {
    // Before initialise has run, or once the button is gone, there is nothing to write to and the
    // frame is skipped.
    engine::GameObject* button = ButtonObject.Get();
    if (button == nullptr)
        return;
    for (engine::GameObject* content : TaggedChildren(*button, linkContent_)) Refresh(*content);
}

void UiSlot::Refresh(engine::GameObject& content) const {
    const std::shared_ptr<core::IInventoryItem> item =
        InventorySlot != nullptr ? InventorySlot->Item() : nullptr;
    // Only the first text found is considered, and its name must match; a count text that comes
    // after another text is not updated.
    if (engine::Text* count = FirstText(content); count != nullptr && count->Owner().Name() == kCountPart) {
        const bool shown = item != nullptr && InventorySlot->Count() != 0.0f;
        WriteText(*count, shown ? FormatCount(InventorySlot->Count()) : std::string());
    }
    engine::GameObject* panel = OnlyActiveDescendant(content, kMetaDataPanelPart);
    engine::Text* label = panel != nullptr ? FirstText(*panel) : nullptr;
    if (label == nullptr || label->Owner().Name() != kMetaDataPart)
        return;
    // Stays empty unless a first record exists, so writing it also clears the label of an item
    // that has left the slot.
    std::string shown;
    if (InventorySlot != nullptr) {
        const auto records = InventorySlot->ItemMetaData();
        if (records && !records->empty() && records->front() != nullptr)
            shown = records->front()->Label();
    }
    WriteText(*label, shown);
}

}  // namespace tarnwell::ui
