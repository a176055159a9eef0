#pragma once
// The base of every item, and the plain item itself (an explosive such as "RDX.explosive"): it
// takes nothing, restores nothing and has no records. Weapons, ammunition stocks and wallets
// derive from it and override what their kind does differently.

#include "core/contracts/inventory/IInventoryItem.h"

#include <memory>
#include <string>
#include <vector>

namespace tarnwell::inventory {

class InventoryItem : public core::IInventoryItem {
public:
    /// The configuration may be none; Name and PrefabName are set by the factory afterwards.
    explicit InventoryItem(const core::IPrefabConfiguration* configuration)
        : prefabConfiguration_(configuration) {}

    [[nodiscard]] const core::IPrefabConfiguration* ItemConfiguration() const final {
        return prefabConfiguration_;
    }
    [[nodiscard]] const std::string& Name() const final { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    [[nodiscard]] engine::Handle<engine::GameObject> GameObject() const final { return gameObject_; }
    void SetGameObject(engine::Handle<engine::GameObject> gameObject) final {
        gameObject_ = std::move(gameObject);
    }
    [[nodiscard]] const std::string& PrefabName() const final { return prefabName_; }
    void SetPrefabName(std::string prefabName) final { prefabName_ = std::move(prefabName); }

    /// The drop and use commands of the wielder.
    [[nodiscard]] std::vector<std::shared_ptr<core::SlotCommand>> GetCommands(
        engine::Handle<engine::GameObject> wielder) override;
    /// Takes nothing: false.
    bool Add(const std::shared_ptr<core::IInventoryItem>& item) override;
    void Remove(const std::shared_ptr<core::IInventoryItem>& item) override;
    /// True for an item of the same template name (case-sensitive).
    [[nodiscard]] bool CanTake(const core::IInventoryItem& item) const override;
    void InitialiseFromMetaData(const core::ItemMetadataList& records) override;
    /// Returns the stock unchanged.
    std::shared_ptr<core::IOrdnanaceInventoryItem> Reload(
        std::shared_ptr<core::IOrdnanaceInventoryItem> ordnance) override;
    /// No records.
    [[nodiscard]] core::ItemMetadataList GetMetaData() const override;

private:
    const core::IPrefabConfiguration* prefabConfiguration_;
    std::string name_;
    std::string prefabName_;
    engine::Handle<engine::GameObject> gameObject_;
};

}  // namespace tarnwell::inventory
