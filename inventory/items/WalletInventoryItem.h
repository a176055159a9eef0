#pragma once
// Money and gems as an item. A wallet never stays in a slot: the inventory hands it to the
// player inventory repository, which adds its balance to the save.

#include "core/contracts/inventory/IWalletContentHolder.h"
#include "core/prefabs/IGamePrefabRepository.h"
#include "inventory/items/InventoryItem.h"

#include <memory>

namespace tarnwell::inventory {

class WalletInventoryItem final : public InventoryItem, public core::IWalletContentHolder {
public:
    /// The template store is not kept. The content may be none.
    WalletInventoryItem(const std::shared_ptr<core::IGamePrefabRepository>& gamePrefabRepository,
                        const core::IPrefabConfiguration* configuration,
                        std::shared_ptr<core::IWalletContentInventoryItem> content);

    [[nodiscard]] std::shared_ptr<core::IWalletContentInventoryItem> WalletContent() const override {
        return walletContent_;
    }
    void SetWalletContent(std::shared_ptr<core::IWalletContentInventoryItem> content) {
        walletContent_ = std::move(content);
    }

    /// The drop command only.
    [[nodiscard]] std::vector<std::shared_ptr<core::SlotCommand>> GetCommands(
        engine::Handle<engine::GameObject> wielder) override;
    /// Takes another wallet: the content becomes a new one holding the sum of both balances, in
    /// Money whatever the currencies were. The other wallet keeps its content.
    bool Add(const std::shared_ptr<core::IInventoryItem>& item) override;
    /// True for money (a name with ".money"); gems are never taken.
    [[nodiscard]] bool CanTake(const core::IInventoryItem& item) const override;
    /// One record with the balance, none without content.
    [[nodiscard]] core::ItemMetadataList GetMetaData() const override;

private:
    std::shared_ptr<core::IWalletContentInventoryItem> walletContent_;
};

}  // namespace tarnwell::inventory
