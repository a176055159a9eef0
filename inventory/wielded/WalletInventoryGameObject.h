#pragma once
// The scene object of a money or gems item. It carries the wallet content that the item factory
// reads back when the pick-up is collected, and hands it on when the item is put down, so
// dropped money keeps its balance and currency.

#include "core/contracts/inventory/IWalletContentHolder.h"
#include "inventory/wielded/InventoryGameObject.h"

#include <memory>

namespace tarnwell::inventory {

class WalletInventoryGameObject final : public InventoryGameObject, public core::IWalletContentHolder {
public:
    using InventoryGameObject::InventoryGameObject;

    [[nodiscard]] std::shared_ptr<core::IWalletContentInventoryItem> WalletContent() const override {
        return content_;
    }
    void SetWalletContent(std::shared_ptr<core::IWalletContentInventoryItem> content) {
        content_ = std::move(content);
    }

    /// The base put-down; the object made takes the slot's wallet content.
    engine::GameObject* Drop(const std::shared_ptr<core::IInventorySlot>& slot, const glm::vec3& position,
                             const glm::quat& rotation) override;

private:
    std::shared_ptr<core::IWalletContentInventoryItem> content_;
};

}  // namespace tarnwell::inventory
