#pragma once
// The owner of the player save of a scene: reads "player.inventoryData" once, completes it with
// defaults, hands the one cached record to every caller, applies the economy's changes, announces
// them on the bus and writes the file at once or, for frequent small changes, from its late tick
// within 3 s. The late tick's writes leave the frame thread: it encodes and the background writer
// writes, in order; a failure comes back at the next late tick. Changes still unwritten when the
// scene's scope ends are written then, and the scope waits for every write handed over.

#include "core/config/PrefabConfigurationProviderFacade.h"
#include "core/contracts/inventory/IInventoryItemFactoryFacade.h"
#include "core/contracts/inventory/IPlayerInventoryRepository.h"
#include "core/events/IEventManager.h"
#include "engine/di/Hooks.h"
#include "engine/di/Inject.h"
#include "engine/io/BackgroundWriter.h"
#include "engine/io/SaveStorage.h"
#include "engine/log/Result.h"
#include "engine/time/Clock.h"

#include <memory>

namespace tarnwell::progress {

class PlayerInventoryRepository final : public core::IPlayerInventoryRepository,
                                        public engine::ILateTickable {
public:
    using Inject = engine::Deps<core::IEventManager, core::IPrefabConfigurationProviderFacade,
                                core::IInventoryItemFactoryFacade, engine::SaveStorage,
                                engine::BackgroundWriter, engine::Borrowed<engine::Clock>>;

    PlayerInventoryRepository(std::shared_ptr<core::IEventManager> eventManager,
                              std::shared_ptr<core::IPrefabConfigurationProviderFacade> configuration,
                              std::shared_ptr<core::IInventoryItemFactoryFacade> itemFactory,
                              std::shared_ptr<engine::SaveStorage> storage,
                              std::shared_ptr<engine::BackgroundWriter> writer, const engine::Clock& clock);
    /// Writes changes not yet written; a failure is logged.
    ~PlayerInventoryRepository() override;
    PlayerInventoryRepository(const PlayerInventoryRepository&) = delete;
    PlayerInventoryRepository& operator=(const PlayerInventoryRepository&) = delete;

    void UpdateCoins(float money) override;
    void UpdateGems(float gems) override;
    /// Also charges a price in Gems, and raises MoneyUpdated or GemsUpdated for what it charged.
    core::InteractionResult PurchaseItem(const std::shared_ptr<core::IInventoryItem>& inventoryItem,
                                         const core::IPurchasable& purchasable) override;
    /// An unreadable file is moved aside (logged) and a new save made as for a missing one;
    /// throws SaveFileError when it cannot be moved, and nothing is cached then.
    std::shared_ptr<core::PlayerInventoryData> GetPlayerInventoryData() override;
    core::InteractionResult AddToActiveLoadout(const core::IInventoryItem& inventoryItem) override;
    core::InteractionResult RemoveFromActiveLoadout(const core::IInventoryItem& inventoryItem) override;
    void UpdateActiveLoadout(const core::IInventory& inventory) override;
    std::shared_ptr<core::IOrdnanaceInventoryItem> GetOrdnance(std::string_view ordnanceName) override;
    void UpdateOrdnance(const core::IOrdnanaceInventoryItem& ordnance) override;
    /// A forced write that fails throws SaveFileError.
    void SaveInventory(std::shared_ptr<core::PlayerInventoryData> inventoryData, bool forcePersist) override;
    core::InteractionResult AddItem(const std::shared_ptr<core::IInventoryItem>& inventoryItem) override;

    /// Every 3 s of game time, hands a changed record to the background writer. A write that
    /// failed since throws SaveFileError at the next late tick and is tried again when next due.
    void LateTick() override;

private:
    void ApplyDefaults(core::PlayerInventoryData& data);
    // Each answers why it failed and leaves the record stale then; the public operations turn a
    // failure into the SaveFileError their callers receive.
    /// Writes now, after every write handed over before (so that none lands over this one).
    [[nodiscard]] engine::Result<void> Persist();
    /// Hands the record to the background writer.
    [[nodiscard]] engine::Result<void> PersistInBackground();
    /// The first background write that failed since the last look; the record is changed again.
    [[nodiscard]] engine::Result<void> TakeBackgroundFailures();
    /// InsuficientFunds, or Success after taking the price.
    core::InteractionResult Charge(core::PlayerInventoryData& data, const core::IPurchasable& purchasable);
    void RaiseBalance(core::Currency currency, float amount);
    void RaiseLoadout(const std::string& item);

    std::shared_ptr<core::IEventManager> eventManager_;
    std::shared_ptr<core::IPrefabConfigurationProviderFacade> configuration_;
    std::shared_ptr<core::IInventoryItemFactoryFacade> itemFactory_;
    std::shared_ptr<engine::SaveStorage> storage_;
    std::shared_ptr<engine::BackgroundWriter> writer_;
    const engine::Clock& clock_;
    std::shared_ptr<core::PlayerInventoryData> cache_;
    bool stale_ = false;
    double nextPersist_ = 0;
};

}  // namespace tarnwell::progress
