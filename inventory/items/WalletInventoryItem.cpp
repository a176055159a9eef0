/*
 * Keeps a balance as an inventory item and merges it with that of another wallet. The balance is
 * reached through a content pointer that may be null, and the methods settle that case themselves:
 * a merge counts a wallet without content as 0, while the metadata leaves its balance unset.
 */
#include "inventory/items/WalletInventoryItem.h"

#include "core/prefabs/PrefabKind.h"
#include "inventory/items/InventoryCommands.h"
#include "inventory/items/WalletContentInventoryItem.h"
#include "inventory/items/WalletInventoryItemMetaData.h"

namespace tarnwell::inventory {
namespace {

std::int32_t BalanceOf(const WalletInventoryItem& wallet) {
    return wallet.WalletContent() ? wallet.WalletContent()->Balance() : 0;
}

}  // namespace

WalletInventoryItem::WalletInventoryItem(const std::shared_ptr<core::IGamePrefabRepository>&,
                                         const core::IPrefabConfiguration* configuration,
                                         std::shared_ptr<core::IWalletContentInventoryItem> content)
    : InventoryItem(configuration), walletContent_(std::move(content)) {}

std::vector<std::shared_ptr<core::SlotCommand>> WalletInventoryItem::GetCommands(
    engine::Handle<engine::GameObject> wielder) {
    return {std::make_shared<ItemDropCommand>(wielder)};
}

bool WalletInventoryItem::Add(const std::shared_ptr<core::IInventoryItem>& item) {
    // A null item and an item of another type both end up as null here, so one test refuses both.
    const auto* other = dynamic_cast<const WalletInventoryItem*>(item.get());
    if (other == nullptr)
        return false;
    // The sum goes into a new content object, so anyone still holding the old one sees no change:
    // 30 and 12 give a new content of 42.
    walletContent_ = std::make_shared<WalletContentInventoryItem>(BalanceOf(*this) + BalanceOf(*other),
                                                                  core::Currency::Money);
    return true;
}

bool WalletInventoryItem::CanTake(const core::IInventoryItem& item) const {
    return core::IsPrefabType(item.PrefabName(), core::GamePrefabType::Money);
}

core::ItemMetadataList WalletInventoryItem::GetMetaData() const {
    std::optional<std::int32_t> balance;
    if (walletContent_)
        balance = walletContent_->Balance();
    return {std::make_shared<WalletInventoryItemMetaData>(balance)};
}

}  // namespace tarnwell::inventory
