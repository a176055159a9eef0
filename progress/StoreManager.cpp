/*
 * Turns configurations that carry purchasable settings into articles for the store. Initialize
 * keeps the list of configurations, and GetStoreItems reads their values anew on each call, so the
 * articles are fresh objects each time.
 */
#include "progress/StoreManager.h"

#include "core/saves/Purchasable.h"
#include "core/settings/PurchasableSettings.h"
#include "engine/log/Log.h"

#include <fmt/format.h>
#include <charconv>
#include <cstdint>

namespace tarnwell::progress {

StoreManager::StoreManager(std::shared_ptr<core::IPrefabConfigurationProvider> configProvider)
    : configProvider_(std::move(configProvider)) {}

void StoreManager::Initialize() {
    configurations_ = configProvider_->GetAllConfigWith(core::Config::PurchasableSettings);
}

std::string StoreManager::PriceText(float price) {
    char text[32];
    // to_chars writes no terminator, so the string is built from the written range. Seven digits
    // hold 1234567 as it is, while 12345678 turns into 1.234568e+07.
    const auto written = std::to_chars(text, text + sizeof text, price, std::chars_format::general, 7);
    return std::string(text, written.ptr);
}

std::vector<std::shared_ptr<core::IPurchasable>> StoreManager::GetStoreItems(bool /*availableOnly*/) {
    // An empty list is collected here, so the store also works when asked before Initialize; while
    // no configuration is found, the lookup is repeated on each call.
    if (configurations_.empty())
        Initialize();
    std::vector<std::shared_ptr<core::IPurchasable>> items;
    for (const core::IPrefabConfiguration* config : configurations_) {
        auto settings =
            config->ReadConfigurationValue<core::PurchasableSettings>(core::Config::PurchasableSettings);
        auto value = config->ReadConfigurationValue<std::int32_t>(core::Config::Value);
        // One broken article must not empty the whole store.
        if (!settings || !value) {
            engine::Log::Warning("StoreManager: {0} is left out of the store", config->PrefabName());
            continue;
        }
        const core::PurchasableSettings& s = *settings.Value();
        items.push_back(std::make_shared<core::Purchasable>(
            fmt::format("{0} ({1})", s.Name, *value.Value()), config->PrefabName(),
            s.PurchasableItemPrefabName, s.Id, s.Price, s.Currency, s.Consumable, PriceText(s.Price)));
    }
    return items;
}

}  // namespace tarnwell::progress
