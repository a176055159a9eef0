// Chests, rewards, store articles and their settings: constructor orders, defaults, and the
// chest shared by the payloads that carry it.

#include "core/events/payloads/ChestContentPayload.h"
#include "core/events/payloads/ChestItemContentPayload.h"
#include "core/events/payloads/MenuChestListContentPayload.h"
#include "core/saves/Chest.h"
#include "core/saves/Purchasable.h"
#include "core/saves/Reward.h"
#include "core/settings/ChestSettings.h"
#include "core/settings/PurchasableSettings.h"

#include <gtest/gtest.h>

namespace tarnwell::core {
namespace {

// Repeats the seed in all sixteen bytes, so equal seeds give equal ids and different seeds give
// different ones.
engine::Guid Id(std::uint8_t seed) {
    std::array<std::uint8_t, 16> bytes{};
    bytes.fill(seed);
    return engine::Guid(bytes);
}

// Gives 06:30 on a day of December 2026. The optional is dereferenced without a check, so the day
// must lie between 1 and 31.
DateTime Date(int day) {
    return *DateTime::FromParts(2026, 12, day, 6, 30);
}

TEST(ChestRecordsTest, ANewChestStoresItsFourValuesAndStartsWithMultiplierZero) {
    Chest chest(Id(7), "RandomMoneyLow.chest", DateTime(), 3600);
    // The values are written through the class and read through the interface, so each setter must
    // change the same fields that holders of an IChest see.
    const IChest& view = chest;
    EXPECT_EQ(view.Guid(), Id(7));
    EXPECT_EQ(view.ChestPrefabName(), "RandomMoneyLow.chest");
    EXPECT_TRUE(view.StartTime().IsZero());  // the count-down has not begun
    EXPECT_EQ(view.DurationInSeconds(), 3600);
    EXPECT_EQ(chest.Multiplier(), 0);

    chest.SetStartTime(Date(26));
    EXPECT_EQ(view.StartTime(), Date(26));
    chest.SetMultiplier(3);
    EXPECT_EQ(chest.Multiplier(), 3);

    const Chest blank;  // what the save reader fills
    EXPECT_EQ(blank.Guid(), engine::Guid());
    EXPECT_TRUE(blank.ChestPrefabName().empty());
    EXPECT_EQ(blank.DurationInSeconds(), 0);
}

TEST(ChestRecordsTest, ARewardStoresItsValuesAndBothTimeWritersSetTheRedeemTime) {
    // The dates 24, 25 and 26 differ on purpose: after each write, the old value can't pass for
    // the new one.
    Reward reward(Id(2), "500.money", Date(24), RewardType::AdRewarded);
    const IReward& view = reward;
    EXPECT_EQ(view.Guid(), Id(2));
    EXPECT_EQ(view.PrefabName(), "500.money");
    EXPECT_EQ(view.RedeemTime(), Date(24));
    EXPECT_EQ(view.RewardType(), RewardType::AdRewarded);
    EXPECT_EQ(reward.Multiplier(), 0);
    // A reward has no start time to show for this call; the value lands in the field that
    // RedeemTime returns, and the later SetRedeemTime overwrites it.
    reward.SetStartTime(Date(25));
    EXPECT_EQ(view.RedeemTime(), Date(25));
    reward.SetRedeemTime(Date(26));
    EXPECT_EQ(view.RedeemTime(), Date(26));
    EXPECT_EQ(static_cast<int>(RewardType::Scheduled), 1);
}

TEST(ChestRecordsTest, APurchasableTakesTheDisplayTemplateSecondAndTheGrantedOneThird) {
    // The second and third arguments are both strings, so the compiler accepts them in either
    // order. Different texts here make a swap show up as a failed comparison below.
    const Purchasable article("Rifle", "RifleDisplay.weapon", "Rifle.weapon", "rifle-01", 250.0f,
                              Currency::Gems, false, "250 gems");
    const IPurchasable& view = article;
    EXPECT_EQ(view.Name(), "Rifle");
    EXPECT_EQ(view.PrefabName(), "RifleDisplay.weapon");
    EXPECT_EQ(view.PurchasableItemPrefabName(), "Rifle.weapon");
    EXPECT_EQ(view.Id(), "rifle-01");
    EXPECT_FLOAT_EQ(view.Price(), 250.0f);
    EXPECT_EQ(view.Currency(), Currency::Gems);
    EXPECT_FALSE(view.Consumable());
    EXPECT_EQ(view.LocalizedPriceString(), "250 gems");
}

TEST(ChestRecordsTest, SettingsStartEmptyAndTheOpenTypesKeepTheirNumbers) {
    const ChestSettings chest;
    EXPECT_EQ(chest.ChestOpenType, ChestOpenType::WatchAd);
    EXPECT_TRUE(chest.BackgroundParticleFx.empty());
    EXPECT_TRUE(chest.LootList.empty());
    EXPECT_FALSE(chest.IsBonusEnabled);
    // The cast pins the number behind the name. Inserting or reordering enumerators would shift it
    // and fail here.
    EXPECT_EQ(static_cast<int>(ChestOpenType::WaitTime), 2);
    EXPECT_EQ(static_cast<int>(ChestOpenType::InstantOpen), 3);

    const PurchasableSettings article;
    EXPECT_EQ(article.Currency, Currency::Money);
    EXPECT_EQ(article.Price, 0.0f);
    EXPECT_TRUE(article.Name.empty() && article.PurchasableItemPrefabName.empty() && article.Id.empty());
    EXPECT_FALSE(article.Consumable);
    EXPECT_EQ(article.Quantity, 0);
}

TEST(ChestRecordsTest, ChestPayloadsShareTheRepositorysChest) {
    auto chest = std::make_shared<Chest>(Id(1), "RandomMoneyHigh.chest", DateTime(), 1);
    ChestContentPayload open("Chest Open!", chest);
    const ChestItemContentPayload item("Chest Item!", chest);
    // The multiplier changes after both payloads are built. They can report 3 only if they point
    // to this chest; a copy taken in a constructor would still say 0.
    chest->SetMultiplier(3);
    EXPECT_EQ(open.Chest->Multiplier(), 3);
    EXPECT_EQ(item.Chest()->Multiplier(), 3);
    EXPECT_EQ(open.Message, "Chest Open!");
    EXPECT_EQ(item.Message, "Chest Item!");
    // Clearing this pointer drops one owner only. The other payload holds its own shared pointer,
    // so its chest stays alive and unchanged.
    open.Chest = nullptr;  // what a CloseDialog carries
    EXPECT_EQ(item.Chest(), chest);
    EXPECT_EQ(MenuChestListContentPayload("Chests").Message, "Chests");
}

}  // namespace
}  // namespace tarnwell::core
