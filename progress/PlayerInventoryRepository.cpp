// The record is read lazily by the first operation that needs it and then shared: every
// operation works on the cached instance and asks SaveInventory to mark or write it. Writes
// that must not be lost (money, purchases, received items, the loadout) are forced; counts that
// change often during play wait for the late tick.

#include "progress/PlayerInventoryRepository.h"

#include "core/contracts/inventory/IWalletContentHolder.h"
#include "core/contracts/inventory/IWeaponInventoryItem.h"
#include "core/events/payloads/PlayerInventoryDataPayload.h"
#include "core/settings/AmmoSettings.h"
#include "core/settings/GameSettings.h"
#include "core/settings/InventoryEquipSettings.h"
#include "engine/log/Log.h"
#include "progress/DamagedSaveFile.h"
#include "progress/PlayerInventoryDataOperations.h"
#include "progress/PlayerInventoryDataRecord.h"
#include "progress/SaveFileError.h"

#include <algorithm>
#include <cmath>

namespace tarnwell::progress {
namespace {

// In the unit of Clock::Time. It spaces only the background writes of LateTick; forced writes do
// not wait for it.
constexpr double kPersistInterval = 3.0;

bool IsWeapon(const core::IInventoryItem& item) {
    return dynamic_cast<const core::IWeaponInventoryItem*>(&item) != nullptr;
}

bool IsAmmunition(const core::IInventoryItem& item) {
    return dynamic_cast<const core::IOrdnanaceInventoryItem*>(&item) != nullptr;
}

// The weapons an ammunition item fits; none for an item without configuration.
std::vector<std::string> CompatibleWeapons(const core::IInventoryItem& item) {
    const core::IPrefabConfiguration* config = item.ItemConfiguration();
    if (config == nullptr)
        return {};
    return config->GetConfigurationValue<core::AmmoSettings>(core::Config::AmmoSettings).CompatibleWeapons;
}

// A save without Inventory owns nothing. PurchaseItem and AddItem test for that case separately
// when they handle ammunition.
bool Owns(const core::PlayerInventoryData& data, std::string_view name) {
    return data.Inventory && data.Inventory->Contains(name);
}

}  // namespace

PlayerInventoryRepository::PlayerInventoryRepository(
    std::shared_ptr<core::IEventManager> eventManager,
    std::shared_ptr<core::IPrefabConfigurationProviderFacade> configuration,
    std::shared_ptr<core::IInventoryItemFactoryFacade> itemFactory,
    std::shared_ptr<engine::SaveStorage> storage, std::shared_ptr<engine::BackgroundWriter> writer,
    const engine::Clock& clock)
    : eventManager_(std::move(eventManager)),
      configuration_(std::move(configuration)),
      itemFactory_(std::move(itemFactory)),
      storage_(std::move(storage)),
      writer_(std::move(writer)),
      clock_(clock) {}

// Failures are logged here and not thrown, since an exception leaving a destructor ends the
// program. A failed background write marks the cache stale again, so the write below gives the
// record one more chance.
PlayerInventoryRepository::~PlayerInventoryRepository() {
    // The next scene's repository reads the file: every write handed over lands first, and a
    // change made less than one persist interval before the scene ends is written now.
    for (const engine::Error& failure : writer_->Flush()) {
        engine::Log::Error("PlayerInventoryRepository: the save could not be written: {0}", failure.message);
        stale_ = true;
    }
    if (cache_ == nullptr || !stale_)
        return;
    engine::Log::Info("PlayerInventoryRepository: Persisting cached inventory");
    if (const auto written = Persist(); !written)
        engine::Log::Error("PlayerInventoryRepository: the save could not be written: {0}",
                           written.Error().message);
}

// Returns the shared instance and not a copy: an edit by the caller is seen at once by every other
// holder, but it is written only after SaveInventory has marked it. Throws SaveFileError when an
// unreadable save cannot be set aside.
std::shared_ptr<core::PlayerInventoryData> PlayerInventoryRepository::GetPlayerInventoryData() {
    if (cache_ != nullptr) {
        engine::Log::Info("PlayerInventoryRepository: Returning cached inventory");
        return cache_;
    }
    engine::Log::Info("PlayerInventoryRepository: Reading persisted Repository");
    (void)writer_->Flush();  // what another scene handed over, before reading it back
    auto read = storage_->Read(PlayerSaveFile(), PlayerInventoryDataRecord());
    if (read) {
        auto data = std::make_shared<core::PlayerInventoryData>(std::move(read).Value());
        // What is filled in here does not mark the cache stale. The defaults reach the file with
        // the next real change, and until then they are worked out again on each read.
        ApplyDefaults(*data);
        cache_ = std::move(data);
        stale_ = false;
        engine::Log::Info("PlayerInventoryRepository: Returning persisted inventory");
        return cache_;
    }
    // An unreadable save is the player's: it is kept aside, never written over, and the game goes
    // on with a new one. Where it cannot be moved it stays, and every read fails as before.
    if (read.Error().code != engine::ErrorCode::NotFound &&
        !SetAsideDamaged(*storage_, PlayerSaveFile(), read.Error(), "PlayerInventoryRepository"))
        throw SaveFileError(read.Error());
    // Reached when there is no file or the damaged one has been moved away. SaveInventory makes
    // the new record the cache and marks it, so a later tick writes it without holding up this
    // call.
    auto data = std::make_shared<core::PlayerInventoryData>();
    ApplyDefaults(*data);
    SaveInventory(data, false);
    return cache_;
}

void PlayerInventoryRepository::ApplyDefaults(core::PlayerInventoryData& data) {
    // Zero is what a fresh record holds, so it is taken to mean not set yet. A save can therefore
    // not keep a count of zero: it comes back as 2.
    if (data.AvailableLoadoutSlotCount == 0)
        data.AvailableLoadoutSlotCount = 2;
    if (!data.ActiveLoadout)
        data.ActiveLoadout.emplace();
    if (!data.Inventory)
        data.Inventory.emplace();
    if (!data.PlayerCharacterPrefabName || data.PlayerCharacterPrefabName->empty()) {
        if (const auto* game = configuration_->GetConfigFor("Game")) {
            data.PlayerCharacterPrefabName =
                game->GetConfigurationValue<core::GameSettings>(core::Config::GameSettings)
                    .DefaultPlayerCharacter;
        }
    }
    const core::IPrefabConfiguration* character =
        configuration_->GetConfigFor(data.PlayerCharacterPrefabName.value_or(""));
    // A character without equipment settings is a normal case: the save stays usable and simply
    // gains no starting items.
    if (character == nullptr || !character->HasConfiguration(core::Config::InventoryEquipSettings))
        return;
    const auto& equipment =
        character->GetConfigurationValue<core::InventoryEquipSettings>(core::Config::InventoryEquipSettings);
    // Runs for loaded saves as well as new ones, so starting equipment added to a character later
    // also reaches old players. A name already in Inventory is passed over, which keeps the saved
    // rounds of an owned weapon.
    for (const auto& slot : equipment.Slots) {
        if (slot == nullptr || slot->PrefabName().empty() || data.Inventory->Contains(slot->PrefabName()))
            continue;
        auto item = itemFactory_->Create(slot->PrefabName(), nullptr);
        item->InitialiseFromMetaData(slot->MetaData());
        progress::AddToInventory(data, item, *itemFactory_);
    }
}

// The record becomes the cache and is marked before any write is tried. If a forced write throws,
// the change is still held and still stale, and a later tick or the destructor tries again.
void PlayerInventoryRepository::SaveInventory(std::shared_ptr<core::PlayerInventoryData> inventoryData,
                                              bool forcePersist) {
    engine::Log::Info("PlayerInventoryRepository: Saving Inventory");
    stale_ = true;
    cache_ = std::move(inventoryData);
    if (!forcePersist)
        return;
    if (auto written = Persist(); !written)
        throw SaveFileError(written.Error());
}

// Needs a cache: SaveInventory has just set it, and the destructor tests for it first. Errors are
// returned and not thrown, so that the destructor can use this too.
engine::Result<void> PlayerInventoryRepository::Persist() {
    engine::Log::Info("PlayerInventoryRepository: Persisting repository");
    // An older record still on its way would land over this one; this write supersedes what
    // failed before it.
    (void)writer_->Flush();
    auto written = storage_->Write(PlayerSaveFile(), PlayerInventoryDataRecord(), *cache_);
    // Cleared only on success, so a failed write stays due.
    if (written)
        stale_ = false;
    return written;
}

// Being queued already counts as saved, or every later interval would queue the same record again.
// If the write fails afterwards, TakeBackgroundFailures sets the mark back.
engine::Result<void> PlayerInventoryRepository::PersistInBackground() {
    engine::Log::Info("PlayerInventoryRepository: Persisting repository");
    auto queued = writer_->Write(PlayerSaveFile(), PlayerInventoryDataRecord(), *cache_);
    if (queued)
        stale_ = false;
    return queued;
}

engine::Result<void> PlayerInventoryRepository::TakeBackgroundFailures() {
    auto failures = writer_->TakeFailures();
    if (failures.empty())
        return {};
    // One failure is enough to report. Each write holds the whole record, so a single new one
    // makes up for all that failed, and marking the cache stale brings it about.
    stale_ = true;
    return std::move(failures.front());
}

void PlayerInventoryRepository::LateTick() {
    // Looked at on every tick, before the interval test, so a failed write is reported promptly.
    // The exception ends this tick, and the record is queued again on a later one.
    if (auto failed = TakeBackgroundFailures(); !failed)
        throw SaveFileError(failed.Error());
    const double now = clock_.Time();
    if (now < nextPersist_)
        return;
    // Counted from the whole unit below now: at 10.7 the next write is due at 10 + 3 = 13, which
    // is 2.3 later. The time moves on before the write is tried and even when nothing is stale, so
    // a failing write is repeated once an interval and not on every frame.
    nextPersist_ = std::floor(now) + kPersistInterval;
    if (cache_ == nullptr || !stale_)
        return;
    engine::Log::Info("PlayerInventoryRepository: Persisting cached inventory");
    if (auto queued = PersistInBackground(); !queued)
        throw SaveFileError(queued.Error());
}

// The amount is a change and may be negative; nothing is clamped here. The event follows the
// forced write, so listeners do not hear of a payment whose write threw, although the cache keeps
// the new balance and stays stale.
void PlayerInventoryRepository::UpdateCoins(float money) {
    auto data = GetPlayerInventoryData();
    data->Money += money;
    SaveInventory(data, true);
    RaiseBalance(core::Currency::Money, money);
}

void PlayerInventoryRepository::UpdateGems(float gems) {
    auto data = GetPlayerInventoryData();
    data->Gems += gems;
    SaveInventory(data, true);
    RaiseBalance(core::Currency::Gems, gems);
}

// The amount is the change, while the balance after it is in the record sent along. Receiving 5
// gems raises GemsUpdated with "Gems" and 5. The cache has to be current, so callers save first.
void PlayerInventoryRepository::RaiseBalance(core::Currency currency, float amount) {
    const bool money = currency == core::Currency::Money;
    eventManager_->TriggerEvent(
        money ? core::EventType::MoneyUpdated : core::EventType::GemsUpdated,
        std::make_shared<const core::PlayerInventoryDataPayload>(cache_, money ? "Money" : "Gems", amount));
}

// Raised when a weapon becomes owned, by purchase or as a gift; the methods that equip and unequip
// do not raise it. The amount is zero because no balance is reported.
void PlayerInventoryRepository::RaiseLoadout(const std::string& item) {
    eventManager_->TriggerEvent(
        core::EventType::LoadoutUpdated,
        std::make_shared<const core::PlayerInventoryDataPayload>(cache_, "Loadout", 0.0f, item));
}

core::InteractionResult PlayerInventoryRepository::Charge(core::PlayerInventoryData& data,
                                                          const core::IPurchasable& purchasable) {
    // A price in gems is paid in gems, as one in money is paid in money.
    float& balance = purchasable.Currency() == core::Currency::Gems ? data.Gems : data.Money;
    // A balance equal to the price is enough: 100 pays for 100 and leaves 0, while 99.5 is refused
    // and left untouched.
    if (balance < purchasable.Price())
        return core::InteractionResult::InsuficientFunds;
    balance -= purchasable.Price();
    return core::InteractionResult::Success;
}

// Ownership and fit are tested before the balance, so a player who already owns a weapon is told
// so even when short of money. Up to Charge nothing in the record has changed, and each refusal
// can simply return.
core::InteractionResult PlayerInventoryRepository::PurchaseItem(
    const std::shared_ptr<core::IInventoryItem>& inventoryItem, const core::IPurchasable& purchasable) {
    auto data = GetPlayerInventoryData();
    if (inventoryItem == nullptr)
        return core::InteractionResult::Success;
    const bool weapon = IsWeapon(*inventoryItem);
    if (weapon) {
        if (Owns(*data, inventoryItem->PrefabName()))
            return core::InteractionResult::AlreadyOwned;
    } else if (IsAmmunition(*inventoryItem)) {
        // One owned weapon among the compatible ones is enough to buy the ammunition.
        const auto compatible = CompatibleWeapons(*inventoryItem);
        const bool fits = std::any_of(compatible.begin(), compatible.end(),
                                      [&](const std::string& name) { return Owns(*data, name); });
        if (data->Inventory && !fits)
            return core::InteractionResult::WeaponNotOwnedForOrdnance;
    } else {
        return core::InteractionResult::Success;
    }
    // A purchase that cannot be written is not made: the player keeps the money.
    const core::PlayerInventoryData before = *data;
    if (Charge(*data, purchasable) != core::InteractionResult::Success)
        return core::InteractionResult::InsuficientFunds;
    progress::AddToInventory(*data, inventoryItem, *itemFactory_);
    // The copy is assigned into the shared instance, so the cache and every other holder see the
    // purchase undone. The exception then goes on to the caller, and no event is raised.
    try {
        SaveInventory(data, true);
    } catch (const SaveFileError&) {
        *data = before;
        throw;
    }
    // The balance panels learn of the price as they learn of any other payment.
    if (purchasable.Price() != 0)
        RaiseBalance(purchasable.Currency(), -purchasable.Price());
    // Ammunition raises no loadout event, since it only adds to a stock.
    if (weapon)
        RaiseLoadout(purchasable.PurchasableItemPrefabName());
    return core::InteractionResult::Success;
}

// The way for items received without payment. It answers Success even when nothing is stored, as
// for a weapon already owned, so the result does not tell whether the save changed.
core::InteractionResult PlayerInventoryRepository::AddItem(
    const std::shared_ptr<core::IInventoryItem>& inventoryItem) {
    auto data = GetPlayerInventoryData();
    if (inventoryItem == nullptr)
        return core::InteractionResult::Success;
    if (IsWeapon(*inventoryItem)) {
        if (!Owns(*data, inventoryItem->PrefabName())) {
            progress::AddToInventory(*data, inventoryItem, *itemFactory_);
            SaveInventory(data, true);
            RaiseLoadout(inventoryItem->PrefabName());
        }
    } else if (IsAmmunition(*inventoryItem)) {
        const auto compatible = CompatibleWeapons(*inventoryItem);
        // Only the first compatible weapon is asked about, where PurchaseItem accepts any of them.
        // With A and B listed and only B owned, a purchase goes through but a received stock is
        // not added.
        const bool fits = !compatible.empty() && Owns(*data, compatible.front());
        if (!data->Inventory || fits) {
            progress::AddToInventory(*data, inventoryItem, *itemFactory_);
            SaveInventory(data, true);
        }
    } else if (const auto* wallet = dynamic_cast<const core::IWalletContentHolder*>(inventoryItem.get())) {
        // A wallet is not stored as an item: its balance is added to the player's, and the update
        // methods do the saving and raise the event. A wallet without content changes nothing.
        if (const auto& content = wallet->WalletContent()) {
            const auto balance = static_cast<float>(content->Balance());
            if (content->Currency() == core::Currency::Money) {
                UpdateCoins(balance);
            } else {
                UpdateGems(balance);
            }
        }
    }
    return core::InteractionResult::Success;
}

// A missing set counts as nothing equipped and is created by the call below. An item equipped
// already is refused before saving, so a repeated request costs no write.
core::InteractionResult PlayerInventoryRepository::AddToActiveLoadout(
    const core::IInventoryItem& inventoryItem) {
    auto data = GetPlayerInventoryData();
    if (data->ActiveLoadout && data->ActiveLoadout->Contains(inventoryItem.PrefabName()))
        return core::InteractionResult::ItemAlreadyEquiped;
    progress::AddToActiveLoadout(*data, inventoryItem);
    SaveInventory(data, true);
    return core::InteractionResult::Success;
}

core::InteractionResult PlayerInventoryRepository::RemoveFromActiveLoadout(
    const core::IInventoryItem& inventoryItem) {
    auto data = GetPlayerInventoryData();
    // Refused only when the set exists and lacks the name. With no set at all the removal does
    // nothing, and the answer is Success.
    if (data->ActiveLoadout && !data->ActiveLoadout->Contains(inventoryItem.PrefabName()))
        return core::InteractionResult::ItemNotEquiped;
    progress::RemoveFromActiveLoadout(*data, inventoryItem);
    SaveInventory(data, true);
    return core::InteractionResult::Success;
}

// Not forced, because the carried items' counts change often; LateTick or the destructor writes
// them.
void PlayerInventoryRepository::UpdateActiveLoadout(const core::IInventory& inventory) {
    auto data = GetPlayerInventoryData();
    progress::UpdateInventory(*data, inventory);
    SaveInventory(data, false);
}

// Each call builds a new item from the saved records, so rounds used from it reach the save only
// through UpdateOrdnance. The result is null when the stock is not owned, and also when the
// factory's item is not ammunition.
std::shared_ptr<core::IOrdnanaceInventoryItem> PlayerInventoryRepository::GetOrdnance(
    std::string_view ordnanceName) {
    auto data = GetPlayerInventoryData();
    const core::SavedItemRecords* records = data->Inventory ? data->Inventory->Find(ordnanceName) : nullptr;
    if (records == nullptr)
        return nullptr;
    auto item = itemFactory_->Create(ordnanceName, nullptr);
    item->InitialiseFromMetaData(core::ToItemRecords(*records));
    return std::dynamic_pointer_cast<core::IOrdnanaceInventoryItem>(item);
}

void PlayerInventoryRepository::UpdateOrdnance(const core::IOrdnanaceInventoryItem& ordnance) {
    auto data = GetPlayerInventoryData();
    core::SavedItemRecords* records =
        data->Inventory ? data->Inventory->Find(ordnance.OrdnancePrefabName()) : nullptr;
    // The records come from the inventory item side of the object, which this interface does not
    // offer, hence the cast across. An object without that side is ignored, as is a stock the
    // player does not own: no entry is created here.
    const auto* item = dynamic_cast<const core::IInventoryItem*>(&ordnance);
    if (records == nullptr || item == nullptr)
        return;
    *records = core::ToSavedRecords(item->GetMetaData());
    SaveInventory(data, false);
}

}  // namespace tarnwell::progress
