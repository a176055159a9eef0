#pragma once
// Ties one button of the inventory bar to its inventory slot and keeps the button's count and
// label current every frame: under each child of the button that carries the content tag, the
// text "Count" shows the slot's count (empty for an empty slot or a count of 0) and the text
// "MetaData" in the child's "MetaDataPanel" the label of the slot's first record. A missing part
// is left alone.

#include "core/contracts/inventory/IInventorySlot.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

#include <memory>
#include <string>

namespace tarnwell::ui {

class UiSlot final : public engine::Component {
public:
    engine::Handle<engine::GameObject> ButtonObject;
    std::shared_ptr<core::IInventorySlot> InventorySlot;

    void initialise(engine::GameObject& button, std::shared_ptr<core::IInventorySlot> slot,
                    std::string linkContent);
    [[nodiscard]] const std::string& LinkContent() const { return linkContent_; }

    void Update() override;

private:
    void Refresh(engine::GameObject& content) const;
    std::string linkContent_;
};

}  // namespace tarnwell::ui
