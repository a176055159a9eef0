/*
 * Turns a chest's loot list into credits and owned weapons in the player save, using a payout
 * record on disk to make the step recoverable. Pay works on a copy of the player data, writes the
 * record, saves the player, then removes chest and record, in that order, because Recover reads
 * the outcome from what is still on disk. Initialize runs Recover, which compares each leftover
 * record with the save and either finishes the removal or leaves the chest to be opened. Both
 * share the record folder, and a leftover record blocks Pay for its chest until Recover clears it.
 */
#include "progress/ChestPayout.h"

#include "core/contracts/inventory/IWeaponInventoryItem.h"
#include "core/events/payloads/PlayerInventoryDataPayload.h"
#include "core/settings/ChestSettings.h"
#include "engine/log/Log.h"
#include "progress/ChestPayoutRecord.h"
#include "progress/DamagedSaveFile.h"
#include "progress/PlayerInventoryDataOperations.h"
#include "progress/SaveFileError.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <exception>

namespace tarnwell::progress {
namespace {

// The amount of "150.money": the text before the first ".", which must be a whole decimal number.
std::optional<float> AmountOf(const std::string& entry) {
    const std::string number = entry.substr(0, entry.find('.'));
    // For ".money" the number is empty. strtod would consume nothing and end exactly at the
    // string's end, so without this check the entry would pass as an amount of 0.
    if (number.empty())
        return std::nullopt;
    char* end = nullptr;
    const double value = std::strtod(number.c_str(), &end);
    // The whole text must be consumed: "12a.money" stops at the "a" and is refused. Infinity, NaN
    // and negative amounts are refused too, so loot never lowers a balance.
    if (end != number.c_str() + number.size() || !std::isfinite(value) || value < 0.0)
        return std::nullopt;
    return static_cast<float>(value);
}

// Player data without an inventory object owns nothing.
bool Owns(const core::PlayerInventoryData& data, const std::string& item) {
    return data.Inventory && data.Inventory->Contains(item);
}

}  // namespace

ChestPayout::ChestPayout(std::shared_ptr<core::IChestRepository> chests,
                         std::shared_ptr<core::IPlayerInventoryRepository> inventory,
                         std::shared_ptr<core::IInventoryItemFactoryFacade> itemFactory,
                         std::shared_ptr<core::IPrefabConfigurationProvider> configurations,
                         std::shared_ptr<core::IEventManager> eventManager,
                         std::shared_ptr<engine::SaveStorage> storage)
    : chests_(std::move(chests)),
      inventory_(std::move(inventory)),
      itemFactory_(std::move(itemFactory)),
      configurations_(std::move(configurations)),
      eventManager_(std::move(eventManager)),
      storage_(std::move(storage)) {}

void ChestPayout::Initialize() {
    Recover();
}

void ChestPayout::Step(int step) const {
    if (stepHook)
        stepHook(step);
}

std::vector<ChestLoot> ChestPayout::LootOf(const std::string& chestPrefabName,
                                           std::int32_t multiplier) const {
    const core::IPrefabConfiguration* config = configurations_->GetConfigFor(chestPrefabName);
    if (config == nullptr || !config->HasConfiguration(core::Config::ChestSettings))
        return {};
    const auto& settings = config->GetConfigurationValue<core::ChestSettings>(core::Config::ChestSettings);
    // A multiplier of 0 or less counts as 1. With 3, "150.money" becomes 450; item entries are not
    // multiplied.
    const float factor = static_cast<float>(std::max(multiplier, 1));
    std::vector<ChestLoot> loot;
    for (const std::string& entry : settings.LootList) {
        const bool money = entry.find(".money") != std::string::npos;
        const bool gems = !money && entry.find(".gems") != std::string::npos;
        if (!money && !gems) {
            loot.push_back({ChestLoot::Kind::Item, entry, 0.0f});
            continue;
        }
        const auto amount = AmountOf(entry);
        if (!amount) {
            engine::Log::Warning("ChestPayout: {0} of {1} names no amount and pays nothing", entry,
                                 chestPrefabName);
            continue;
        }
        loot.push_back({money ? ChestLoot::Kind::Money : ChestLoot::Kind::Gems, entry, *amount * factor});
    }
    return loot;
}

engine::Result<void> ChestPayout::Pay(const core::Chest& chest) {
    // Only a chest still stored pays: a second collect of the same chest finds no file.
    if (auto stored = chests_->GetSingleChest(chest.Guid()); !stored)
        return stored.Error();
    // A payout of this chest whose end was not settled yet may have paid already.
    if (storage_->Exists(ChestPayoutFile(chest.Guid())))
        return engine::Error{engine::ErrorCode::Failed,
                             "ChestPayout: the chest's last payout is not settled yet"};
    std::shared_ptr<core::PlayerInventoryData> data;
    try {
        data = inventory_->GetPlayerInventoryData();
    } catch (const SaveFileError& e) {
        return e.Error();
    }
    // The data is copied twice: `before` is kept for the rollback and the record, `after` collects
    // the loot. The shared object stays untouched until the record is on disk, so the earlier
    // error returns need no undo.
    const core::PlayerInventoryData before = *data;
    core::PlayerInventoryData after = before;
    std::vector<std::string> given;
    for (const ChestLoot& each : LootOf(chest.ChestPrefabName(), chest.Multiplier())) {
        if (each.kind == ChestLoot::Kind::Money) {
            after.Money += each.amount;
        } else if (each.kind == ChestLoot::Kind::Gems) {
            // Ownership is checked on `after`, so items added earlier in this loop count as well.
            // An item already owned is skipped without compensation and is not listed in `given`.
            after.Gems += each.amount;
        } else if (!Owns(after, each.entry)) {
            auto item = itemFactory_->Create(each.entry, nullptr);
            // A null item fails this cast too, so it is skipped like a non-weapon while the rest
            // of the loot is still paid.
            if (dynamic_cast<const core::IWeaponInventoryItem*>(item.get()) == nullptr) {
                engine::Log::Warning("ChestPayout: {0} is not a weapon and is not given", each.entry);
                continue;
            }
            AddToInventory(after, item, *itemFactory_);
            given.push_back(each.entry);
        }
    }

    // The record must precede the save: a credit saved without one would leave Recover no way to
    // tell that the chest was paid.
    const StoredPayout record{chest.Guid(), before.Money, before.Gems, after.Money, after.Gems, given};
    if (auto written = storage_->Write(ChestPayoutFile(chest.Guid()), ChestPayoutRecord(), record); !written)
        return written.Error();
    Step(1);
    *data = after;
    try {
        inventory_->SaveInventory(data, true);
    } catch (const SaveFileError& e) {
        // Nothing was credited on disk: the record goes and the chest stays to be opened again.
        *data = before;
        // If this deletion fails, the record keeps blocking Pay for this chest until Recover finds
        // the old balances or missing items and clears it.
        if (auto removed = storage_->Delete(ChestPayoutFile(chest.Guid())); !removed)
            engine::Log::Warning("ChestPayout: {0}", removed.Error().message);
        return e.Error();
    }
    Step(2);
    // From here the credit is on disk; what is left undone is finished by the next Recover.
    if (auto removed = chests_->RemoveChest(chest); !removed) {
        // The record is kept on purpose here: it stops a second Pay, and Recover uses it to retry
        // the removal. The call still announces the loot and succeeds, since the credit is saved.
        engine::Log::Error("ChestPayout: the paid chest stays until the next scene: {0}",
                           removed.Error().message);
    } else {
        Step(3);
        if (auto cleared = storage_->Delete(ChestPayoutFile(chest.Guid())); !cleared)
            engine::Log::Warning("ChestPayout: {0}", cleared.Error().message);
    }
    Announce(after.Money - before.Money, after.Gems - before.Gems, given);
    return {};
}

// Amounts are the changes, not the new balances: going from 100 to 550 sends 450. A zero change
// sends no event, and each given item gets its own.
void ChestPayout::Announce(float money, float gems, const std::vector<std::string>& items) const {
    auto data = inventory_->GetPlayerInventoryData();
    using Payload = core::PlayerInventoryDataPayload;
    if (money != 0.0f)
        eventManager_->TriggerEvent(core::EventType::MoneyUpdated,
                                    std::make_shared<const Payload>(data, "Money", money));
    if (gems != 0.0f)
        eventManager_->TriggerEvent(core::EventType::GemsUpdated,
                                    std::make_shared<const Payload>(data, "Gems", gems));
    for (const std::string& item : items)
        eventManager_->TriggerEvent(core::EventType::LoadoutUpdated,
                                    std::make_shared<const Payload>(data, "Loadout", 0.0f, item));
}

void ChestPayout::Recover() {
    auto files = storage_->List(kFolder);
    if (!files || files.Value().empty())
        return;
    for (const engine::SaveFile& file : files.Value()) {
        auto read = storage_->Read(file, ChestPayoutRecord());
        if (!read) {
            // Kept for a look; the chest it names stays to be opened again.
            (void)SetAsideDamaged(*storage_, file, read.Error(), "ChestPayout");
            continue;
        }
        const StoredPayout& record = read.Value();
        // Built from the identifier alone, just to have something to pass to RemoveChest.
        const core::Chest chest(record.chest, "", {}, 0);
        if (chests_->GetSingleChest(record.chest)) {
            std::shared_ptr<core::PlayerInventoryData> data;
            try {
                data = inventory_->GetPlayerInventoryData();
            } catch (const SaveFileError& e) {
                engine::Log::Error("ChestPayout: an interrupted payout waits for a readable save: {0}",
                                   e.Error().message);
                // The record stays, so the next Recover can decide once the save is readable.
                continue;
            }
            const bool balancesMoved =
                record.moneyAfter != record.moneyBefore || record.gemsAfter != record.gemsBefore;
            // Moved balances decide alone, as money, gems and items go into one save: with a
            // record of 100 to 250, a save still at 100 and unchanged gems means unpaid, anything
            // else paid. Without a balance change, every listed item must be owned; an empty list
            // counts as paid, as nothing is owed.
            const bool landed = balancesMoved
                                    ? !(data->Money == record.moneyBefore && data->Gems == record.gemsBefore)
                                    : std::all_of(record.items.begin(), record.items.end(),
                                                  [&](const std::string& item) { return Owns(*data, item); });
            engine::Log::Info("ChestPayout: an interrupted payout {0}",
                              landed ? "was paid; the chest goes" : "paid nothing; the chest stays");
            if (landed) {
                if (auto removed = chests_->RemoveChest(chest); !removed) {
                    engine::Log::Error("ChestPayout: {0}", removed.Error().message);
                    // Skips the deletion below, so the removal is tried again on the next run.
                    continue;
                }
            }
        }
        // Reached when the chest was already gone, was just removed, or stays unpaid; in the last
        // case this lets Pay accept it again.
        if (auto cleared = storage_->Delete(file); !cleared)
            engine::Log::Warning("ChestPayout: {0}", cleared.Error().message);
    }
}

}  // namespace tarnwell::progress
