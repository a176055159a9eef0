/*
 * Builds the command lists behind the equip and purchase grids, with a thumbnail and a description
 * panel per command. EquipCommands walks the saved inventory in one go, while PurchaseCommands is
 * a coroutine that walks the store's articles over several frames and appends to the caller's
 * list. Both use description builders, which fill a panel from DescriptionPanel through AddPicture
 * and AddText. The weapon and ordnance builders first restore the item from its saved records with
 * SavedItem, so that the counts shown are those of the save.
 */
#include "screens/ItemButtonLists.h"

#include "core/commands/DelegateCommand.h"
#include "core/commands/EquipItemCommand.h"
#include "core/commands/PurchaseItemCommand.h"
#include "core/contracts/inventory/IWeaponInventoryItem.h"
#include "core/contracts/ui/PanelRectExtensions.h"
#include "core/saves/IIOrdnanaceInventoryItemMetadata.h"
#include "core/saves/IWeaponInventoryItemMetadata.h"
#include "engine/ui/RectTransform.h"

#include <fmt/format.h>

#include <utility>
#include <variant>

namespace tarnwell::screens {

core::Commands ItemButtonLists::EquipCommands(const core::PlayerInventoryData& save,
                                              engine::Handle<engine::GameObject> character) const {
    core::Commands commands;
    if (!save.Inventory)
        return commands;
    // Points into the save, so the builders read its entries without a copy.
    const core::InventoryEntries* inventory = &*save.Inventory;
    for (const auto& [name, records] : *inventory) {
        const bool equipped = save.ActiveLoadout && save.ActiveLoadout->Contains(name);
        auto item = services_.itemFactory->Create(name, nullptr, {});
        // The kind of the created item picks the panel: a weapon shows rounds held and in stock,
        // anything else its own count.
        engine::GameObject& description = dynamic_cast<core::IWeaponInventoryItem*>(item.get()) != nullptr
                                              ? GetRichDescription(name, inventory)
                                              : GetRichOrdnanceDescription(name, inventory);
        // The command takes over this item, which was created without the saved records; the
        // description used a separate one restored from them.
        commands.push_back(std::make_shared<core::EquipItemCommand>(
            services_.inventoryRepository, character, services_.itemFactory, services_.eventManager,
            services_.styleFacade, kEquipVerb, Thumbnail(name), "", &description,
            equipped ? core::EquipItemCommand::kEquipped : "", std::move(item), nullptr));
    }
    return commands;
}

engine::Task ItemButtonLists::PurchaseCommands(core::IStoreManager& store,
                                               const core::PlayerInventoryData& save,
                                               std::function<void(std::string)> loadingText,
                                               core::Commands& out) const {
    // The loop keeps the returned vector alive across the awaits, so article is still valid after
    // a resume.
    for (const auto& article : store.GetStoreItems(true)) {
        loadingText("Processing data for purchasable: " + article->Name());
        // A consumable can be bought again, so it never counts as owned, even when the save holds
        // it.
        const bool owned =
            save.Inventory && save.Inventory->Contains(article->PrefabName()) && !article->Consumable();
        engine::GameObject& description = GetRichPurchasableDescription(*article);
        out.push_back(std::make_shared<core::PurchaseItemCommand>(
            services_.inventoryRepository, services_.itemFactory, services_.eventManager,
            services_.styleFacade, kBuyVerb, Thumbnail(article->PrefabName()), "", &description,
            owned ? core::PurchaseItemCommand::kOwned : "", article, nullptr));
        // Waits after every article, the last one included: three articles take three waits.
        co_await engine::NextFrame();
    }
}

engine::GameObject& ItemButtonLists::GetRichDescription(const std::string& item,
                                                        const core::InventoryEntries* inventoryItems) const {
    engine::GameObject& panel = DescriptionPanel();
    // The restored item may be gone after this statement; the local records keep alive what weapon
    // points to below.
    const auto records = SavedItem(item, inventoryItems)->GetMetaData();
    const auto* weapon = records.empty()
                             ? nullptr
                             : dynamic_cast<const core::IWeaponInventoryItemMetadata*>(records.front().get());
    const core::IPrefabConfiguration* config = services_.configProvider->GetConfigFor(item);
    if (weapon != nullptr && config != nullptr && config->HasConfiguration(core::Config::WeaponSettings)) {
        const auto& settings =
            config->GetConfigurationValue<core::WeaponSettings>(core::Config::WeaponSettings);
        if (!settings.IsMelee) {
            if (!settings.AmmoPrefab.empty())
                AddPicture(panel, settings.AmmoPrefab);
            const int stock = GetWeaponOrdnance(inventoryItems, settings);
            // A held count of -1 leaves out the text but keeps the picture. With 8 rounds held and
            // 24 in stock the text is "8 / 24".
            if (weapon->OrdnanceCount() != -1)
                AddText(panel, fmt::format("{0} / {1}", weapon->OrdnanceCount(), stock));
        }
    }
    core::PanelRectExtensions::SetAnchor(*engine::RectTransform::Of(panel), core::AnchorPresets::StretchAll,
                                         0, 0);
    return panel;
}

engine::GameObject& ItemButtonLists::GetRichOrdnanceDescription(
    const std::string& item, const core::InventoryEntries* inventoryItems) const {
    engine::GameObject& panel = DescriptionPanel();
    const auto records = SavedItem(item, inventoryItems)->GetMetaData();
    // Only the first record is looked at; if it is of another kind the cast gives null, and the
    // panel stays empty as it does without records.
    const auto* stock =
        records.empty() ? nullptr
                        : dynamic_cast<const core::IIOrdnanaceInventoryItemMetadata*>(records.front().get());
    if (stock != nullptr && stock->OrdnanceCount() != -1)
        AddText(panel, fmt::format("{0}", stock->OrdnanceCount()));
    core::PanelRectExtensions::SetAnchor(*engine::RectTransform::Of(panel), core::AnchorPresets::StretchAll,
                                         0, 0);
    return panel;
}

int ItemButtonLists::GetWeaponOrdnance(const core::InventoryEntries* inventoryItems,
                                       const core::WeaponSettings& weaponSettings) {
    // Ammunition is saved under its own template name, so the stock is found by AmmoPrefab; an
    // empty name or a null inventory skips the search.
    const core::SavedItemRecords* records = inventoryItems != nullptr && !weaponSettings.AmmoPrefab.empty()
                                                ? inventoryItems->Find(weaponSettings.AmmoPrefab)
                                                : nullptr;
    if (records == nullptr || records->empty())
        return 0;
    // get_if gives null for a record of another kind instead of throwing. A first record of 60
    // rounds returns 60, and later records are not added.
    const auto* stock = std::get_if<core::OrdnanceInventoryItemMetaData>(&records->front());
    return stock != nullptr ? stock->OrdnanceCount() : 0;
}

engine::GameObject& ItemButtonLists::GetRichPurchasableDescription(
    const core::IPurchasable& purchasable) const {
    engine::GameObject& panel = DescriptionPanel();
    // Any currency other than gems gets the money picture.
    AddPicture(panel, purchasable.Currency() == core::Currency::Gems ? kGemsPicture : kMoneyPicture);
    AddText(panel, purchasable.LocalizedPriceString());
    return panel;
}

void ItemButtonLists::AddBalanceButtons(core::IGuiStrategy& guiStrategy, engine::GameObject& panel,
                                        float height, float gemsWidth, float moneyWidth) {
    // Both names decay to const char* in the deduced pairs, so the two have one type and can share
    // a braced list. Gems come first.
    for (const auto& [verb, width] : {std::pair{"Gems", gemsWidth}, std::pair{"Money", moneyWidth}}) {
        auto command = std::make_shared<core::DelegateCommand<std::any>>(
            verb, [](std::any) {}, nullptr, "", nullptr, "", std::any(), true, false);
        guiStrategy.AddButtonTo(command, panel, core::UIButtonType::BigIconLeftButton, height, width, false);
    }
}

engine::GameObject& ItemButtonLists::DescriptionPanel() const {
    return services_.guiStrategy->GetHorizontalPanel(
        engine::TextAnchor::MiddleCenter, true, core::PivotPresets::MiddleCenter, 13, 0, std::nullopt, false);
}

core::Picture ItemButtonLists::Thumbnail(const std::string& name) const {
    auto sprite = services_.snapshots->CreateSnapshot(name, kThumbnailSize, kThumbnailSize);
    // Without a snapshot the picture is null, and the callers go on to build the button or panel
    // all the same.
    return sprite ? std::make_shared<engine::Sprite>(std::move(*sprite)) : nullptr;
}

void ItemButtonLists::AddPicture(engine::GameObject& panel, const std::string& name) const {
    engine::GameObject& picture =
        services_.guiStrategy->GetImage(Thumbnail(name), true, core::AnchorPresets::MiddleLeft);
    // Held by its left edge, so that it starts at the card's edge rather than straddling it.
    if (auto* rect = engine::RectTransform::Of(picture))
        core::PanelRectExtensions::SetPivot(*rect, core::PivotPresets::MiddleLeft);
    picture.SetParent(&panel, false);
}

void ItemButtonLists::AddText(engine::GameObject& panel, const std::string& text) const {
    services_.guiStrategy->GetText(text, core::TextAlignment::Center, 0).SetParent(&panel, false);
}

std::shared_ptr<core::IInventoryItem> ItemButtonLists::SavedItem(
    const std::string& name, const core::InventoryEntries* inventoryItems) const {
    auto item = services_.itemFactory->Create(name, nullptr, {});
    // With no entry for the name the item stays as the factory made it, and the counts shown come
    // from that state.
    if (const core::SavedItemRecords* records =
            inventoryItems != nullptr ? inventoryItems->Find(name) : nullptr)
        item->InitialiseFromMetaData(core::ToItemRecords(*records));
    return item;
}

}  // namespace tarnwell::screens
