/*
 * Lets the base class put the item down, then gives the new lying object the wallet content of the
 * item in the slot.
 */
#include "inventory/wielded/WalletInventoryGameObject.h"

#include "inventory/items/WalletInventoryItem.h"

namespace tarnwell::inventory {

engine::GameObject* WalletInventoryGameObject::Drop(const std::shared_ptr<core::IInventorySlot>& slot,
                                                    const glm::vec3& position, const glm::quat& rotation) {
    engine::GameObject* made = InventoryGameObject::Drop(slot, position, rotation);
    if (made == nullptr || slot == nullptr)
        return made;
    auto* holder = made->GetComponent<WalletInventoryGameObject>();
    // Read after the base put-down, so the slot must still hold the item here.
    auto* wallet = dynamic_cast<WalletInventoryItem*>(slot->Item().get());
    if (holder != nullptr && wallet != nullptr)
        holder->SetWalletContent(wallet->WalletContent());
    return made;
}

}  // namespace tarnwell::inventory
