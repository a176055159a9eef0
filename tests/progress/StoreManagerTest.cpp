// The store catalogue made from configurations: its articles, their names and price texts, and an
// article whose configuration is broken left out of a store that still lists the others.

#include "catalogue/Configuration.h"
#include "core/config/PrefabConfigurationProvider.h"
#include "core/settings/PurchasableSettings.h"
#include "engine/log/Log.h"
#include "progress/StoreManager.h"

#include <gtest/gtest.h>

namespace {

using namespace tarnwell;

// Builds one article's configuration from its key. The name is the part before the first dot, so
// "Rifle.weapon" gives "Rifle"; a key without a dot would be used whole. The id is "id-" and the
// whole key.
std::shared_ptr<const core::IPrefabConfiguration> Article(const std::string& key, float price,
                                                          std::optional<std::int32_t> value,
                                                          core::Currency currency = core::Currency::Money) {
    auto c = catalogue::MakeConfiguration(key);
    core::PurchasableSettings settings;
    settings.Name = key.substr(0, key.find('.'));
    settings.Price = price;
    settings.Currency = currency;
    settings.PurchasableItemPrefabName = key;
    settings.Id = "id-" + key;
    c->Add(core::Config::PurchasableSettings, settings);
    // With no value the entry is absent rather than zero, which is what makes "Broken.weapon" the
    // broken article.
    if (value)
        c->Add(core::Config::Value, *value);
    return c;
}

TEST(StoreManagerTest, EveryPurchasableConfigurationIsAnArticleAndOneWithoutAnIntegerValueIsLeftOut) {
    // Stands before the store is made, so a message written at construction or at enumeration
    // falls within its life.
    engine::LogCapture log;
    auto provider = std::make_shared<core::PrefabConfigurationProvider>(
        std::vector<std::shared_ptr<const core::IPrefabConfiguration>>{
            Article("Rifle.weapon", 8000, 1), Article("Broken.weapon", 10, std::nullopt),
            Article("Crystal.weapon", 2.5f, 3, core::Currency::Gems)});
    progress::StoreManager store(provider);
    // Enumerating before the initialise hook collects the configurations itself.
    const auto items = store.GetStoreItems(true);
    // Stops the test here if the count is wrong, since items 0 and 1 are read below. The two
    // articles kept stay in the provider's order.
    ASSERT_EQ(items.size(), 2u);
    // The shown name joins the settings' name and the integer value: "Rifle" and 1.
    EXPECT_EQ(items[0]->Name(), "Rifle (1)");
    EXPECT_EQ(items[0]->PrefabName(), "Rifle.weapon");
    EXPECT_EQ(items[0]->PurchasableItemPrefabName(), "Rifle.weapon");
    EXPECT_EQ(items[0]->Id(), "id-Rifle.weapon");
    EXPECT_EQ(items[0]->LocalizedPriceString(), "8000");
    EXPECT_EQ(items[1]->Name(), "Crystal (3)");
    EXPECT_EQ(items[1]->Currency(), core::Currency::Gems);
    EXPECT_EQ(items[1]->LocalizedPriceString(), "2.5");
    EXPECT_TRUE(log.Contains("StoreManager: Broken.weapon is left out of the store"));
    EXPECT_EQ(store.GetStoreItems(false).size(), 2u) << "the flag changes nothing";
}

TEST(StoreManagerTest, PricesAreWrittenInTheGeneralFormWithAPointWhateverTheLocale) {
    struct Case {
        float price;
        const char* text;
    };
    // The cases mark out seven significant digits: 1234567 still fits, 12345678 has eight and
    // turns to an exponent, and 0.1f does not show its binary remainder.
    for (const Case c : {Case{500, "500"}, Case{2.5f, "2.5"}, Case{0, "0"}, Case{0.1f, "0.1"},
                         Case{25000, "25000"}, Case{1234567, "1234567"}, Case{12345678, "1.234568e+07"}})
        EXPECT_EQ(progress::StoreManager::PriceText(c.price), c.text) << c.price;
}

}  // namespace
