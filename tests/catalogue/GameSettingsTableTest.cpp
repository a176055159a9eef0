// The game-wide settings under "Game", value by value as the content tables give them.

#include "TablePins.h"

#include "core/saves/PlayerStatistics.h"
#include "core/settings/GameSettings.h"

#include <algorithm>
#include <cctype>

namespace tarnwell::catalogue::testing {
namespace {

using core::Config;
using core::InteractionResult;

// Pins the content of the core::GameSettings object that a CatalogueScope serves under the key
// "Game". Each test builds its own scope, reads the settings through Read and compares fields with
// literals or with a local table of rows. Account identifiers are checked by form alone, with
// AllOf testing every character against a C classification function. AllOf returns true for empty
// text, so its callers check the length as well. The feedback and achievement tests compare sizes
// too, so an added entry fails like a missing one.
bool AllOf(const std::string& text, int (*is)(int)) {
    // The cast to unsigned char is needed because the classification functions are undefined for
    // negative values other than EOF, and a plain char above 127 can be negative.
    return std::all_of(text.begin(), text.end(),
                       [is](char c) { return is(static_cast<unsigned char>(c)) != 0; });
}

TEST(GameSettingsTableTest, TheSettingsHoldTheirTable) {
    CatalogueScope catalogue;
    ExpectKeys(catalogue, "Game", {Config::GameSettings});
    const auto& s = Read<core::GameSettings>(catalogue, "Game", Config::GameSettings);
    // IsDebug is static, so it is asked of the class and does not depend on the settings object
    // read above.
    EXPECT_FALSE(core::GameSettings::IsDebug());
    EXPECT_TRUE(s.IsRichMenu);
    // These comparisons are exact, with no tolerance. That works because the expected numbers are
    // whole and a float holds them without rounding.
    EXPECT_EQ(s.ModelWideScreenPosition, glm::vec3(0, 33, -250));
    EXPECT_EQ(s.ModelPosition, glm::vec3(0, 125, -250));
    EXPECT_EQ(s.ModelRotation, glm::vec3(0, 180, 0));
    EXPECT_EQ(s.ModelScale, glm::vec3(300, 300, 300));
    EXPECT_EQ(s.ModelWideScreenScale, glm::vec3(95, 95, 95));
    EXPECT_EQ(s.ModelPlatformPrefabName, "Hover.platform");
    EXPECT_EQ(s.ModelPlatformWideScreenPosition, glm::vec3(0, 0, -250));
    EXPECT_EQ(s.ModelPlatformPosition, glm::vec3(0, 50, -250));
    EXPECT_EQ(s.ModelPlatformRotation, glm::vec3(-95, 0, 0));
    EXPECT_EQ(s.ModelPlatformScale, glm::vec3(200, 200, 200));
    EXPECT_EQ(s.ModelPlatformWideScreenScale, glm::vec3(100, 100, 100));
    EXPECT_EQ(s.PrimaryFont, "PrimaryFont");
    EXPECT_EQ(s.SecondaryFont, "SecondaryFont");
    EXPECT_EQ(s.TertiaryFont, "TertiaryFont");
    EXPECT_EQ(s.PrimaryColour, glm::vec4(1, 1, 1, 1));
    EXPECT_EQ(s.AccentColour, glm::vec4(0, 1, 0, 1));
    EXPECT_EQ(s.SecondaryColor, glm::vec4(1, 0, 0, 1));
    EXPECT_EQ(s.DefaultPlayerCharacter, "PlayerCyberPunk.PlayerUnitActor");
    EXPECT_EQ(s.DefaultMessageDialogAnimation, core::UIAnimationType::Elastic);
    EXPECT_EQ(s.DefaultInGameDialogAnimation, core::UIAnimationType::FadeIn);
    // An optional without a value is not the same as one holding an empty list, so this would fail
    // if the table set an empty list.
    EXPECT_FALSE(s.CachePrefabs.has_value());
    EXPECT_EQ(s.LargeSpriteResolution, 456);
    EXPECT_EQ(s.SmallSpriteResolution, 512);
    EXPECT_EQ(s.DefaultBannerPosition, core::BannerPosition::BottomCenter);
    EXPECT_FALSE(s.NavigationAdsDissabled);
    EXPECT_EQ(s.LevelPlayedRewardPrefab, "");
    EXPECT_FALSE(s.TrailerMode);
    EXPECT_FALSE(s.EnableBannerAds);
    EXPECT_EQ(s.NavigationAdFrequency, 20);
    // Empty is the value for a scope built without the low-quality flag. The last test of this
    // suite expects another value for the same field when the flag is set.
    EXPECT_EQ(s.DefaultShaderOverride, "");
    EXPECT_FALSE(s.PrewarmShaders);
    EXPECT_TRUE(s.PrewarmAssets.empty());
    EXPECT_FALSE(s.InterstitialAdsDissabled);
}

// The identifiers are the operator's, supplied by the build; the catalogue keeps their forms.
TEST(GameSettingsTableTest, TheAccountIdentifiersHaveTheirNetworksForms) {
    CatalogueScope catalogue;
    const auto& s = Read<core::GameSettings>(catalogue, "Game", Config::GameSettings);
    for (const std::string& id : {s.GooglePlayGameId, s.IosGameId}) {
        // The length is checked beside the digits because AllOf accepts an empty string. The id is
        // streamed into the message so that a failure shows which of the two broke.
        EXPECT_EQ(id.size(), 7u) << id;
        EXPECT_TRUE(AllOf(id, isdigit)) << id;
    }
    // The general id has to equal the Google Play one, so changing one of the two fields alone
    // fails here.
    EXPECT_EQ(s.GameId, s.GooglePlayGameId);
    for (const std::string& unit : {s.GoogleInterstatialId, s.GoogleRewardedId, s.GoogleBannerId}) {
        const auto slash = unit.find('/');
        // This has to stop the test, since npos would corrupt the lines below: npos + 1 wraps to
        // 0, so the whole text would be measured and tested as if it followed a slash.
        ASSERT_NE(slash, std::string::npos) << unit;
        // Counts the characters after the slash. For a 16-character text with its slash at index
        // 5, 16 - 5 - 1 gives 10.
        EXPECT_EQ(unit.size() - slash - 1, 10u) << unit;
        // find stops at the first slash, so a second one would land in this tail and fail the
        // digit test.
        EXPECT_TRUE(AllOf(unit.substr(slash + 1), isdigit)) << unit;
    }
    // The count is pinned first because the loop below checks nothing when the list is empty.
    ASSERT_EQ(s.TestDeviceIds.size(), 2u);
    for (const std::string& device : s.TestDeviceIds) {
        EXPECT_EQ(device.size(), 32u) << device;
        // isxdigit takes upper and lower case letters alike, so the case of the identifier is left
        // open.
        EXPECT_TRUE(AllOf(device, isxdigit)) << device;
    }
}

// Equal sizes plus a successful lookup of each row prove that the map has no other keys. This
// relies on the rows naming different results: a repeated result would raise the expected size
// without adding a key.
TEST(GameSettingsTableTest, FeedbackTextsHoldTheirTableAndNothingElse) {
    CatalogueScope catalogue;
    const auto& feedback = Read<core::GameSettings>(catalogue, "Game", Config::GameSettings).FeedbackText;
    const struct {
        InteractionResult result;
        const char* title;
        const char* message;
    } rows[] = {
        {InteractionResult::InsuficientFunds, "Insufficient ZQ Money!",
         "Play and earn money chests to purchase items."},
        {InteractionResult::AlreadyOwned, "Item Owned",
         "You already own this item. Go to the InventoryData screen to equip it."},
        {InteractionResult::ItemAlreadyEquiped, "Already Equiped!", "You have already equiped this item."},
        {InteractionResult::ItemNotEquiped, "Not equiped!", "Equip failed."},
        {InteractionResult::EmptyInventory, "Inventory is Empty!",
         "You have not purchased any weapons or inventory items. Visit the store to buy items."},
        {InteractionResult::NoAvailableSlots, "Loadout Full!",
         "You have no available slots. Remove an item from your loadout if you want to equip."},
        {InteractionResult::WeaponNotOwnedForOrdnance, "Weapon not owned!",
         "You must own the weapon before purchasing ammo."},
        {InteractionResult::MustEquipOneItem, "Cannot unequip!",
         "You must leave at least one item in your inventory."},
    };
    EXPECT_EQ(feedback.size(), std::size(rows));
    for (const auto& row : rows) {
        // The enumerator's number identifies the row in a failure message, as the lookup itself
        // prints nothing readable about it.
        SCOPED_TRACE(static_cast<int>(row.result));
        const auto found = feedback.find(row.result);
        // Stops before the lines below dereference the end iterator.
        ASSERT_NE(found, feedback.end());
        EXPECT_EQ(found->second.Title(), row.title);
        EXPECT_EQ(found->second.Message(), row.message);
    }
}

// Rows and achievements are matched by position, so the order of the list is part of what is
// pinned, and inserting a rank means inserting a row at the same place.
TEST(GameSettingsTableTest, AchievementsHoldTheirTableInRankOrder) {
    CatalogueScope catalogue;
    const auto& achievements = Read<core::GameSettings>(catalogue, "Game", Config::GameSettings).Achievements;
    const struct {
        const char* name;
        const char* description;
        std::int32_t threshold;  // earned with strictly more points
    } rows[] = {
        {"Mercenary", "Complete training for Mercenary Status", 0},
        {"Cadet", "Gain 1,000 points or more", 1000},
        {"Captain", "Gain 2,000 points or more", 2000},
        {"Major", "Gain 3,000 points or more", 3000},
        {"Lieutenant", "Gain 4,000 points or more", 4000},
        {"General", "Gain 5,000 points or more", 5000},
        {"Marshal", "Gain 6,000 points or more", 6000},
        {"Phantom", "Gain 10,000 points or more", 10000},
    };
    // Has to stop the test on a mismatch, because the loop indexes achievements by the row count
    // and would run past a shorter list.
    ASSERT_EQ(achievements.size(), std::size(rows));
    for (std::size_t i = 0; i < std::size(rows); ++i) {
        const auto& a = achievements[i];
        SCOPED_TRACE(rows[i].name);
        // Ranks count from 1 while the index counts from 0: Mercenary at index 0 has rank 1 and
        // Phantom at index 7 has rank 8.
        EXPECT_EQ(a.Rank, static_cast<std::int32_t>(i) + 1);
        EXPECT_EQ(a.Name, rows[i].name);
        EXPECT_EQ(a.Description, rows[i].description);
        EXPECT_EQ(a.Group, "Rank");
        EXPECT_EQ(a.Id.size(), 18u) << a.Id;
        // The ids share their first 16 of 18 characters with the first achievement, which leaves
        // two characters to tell them apart.
        EXPECT_EQ(a.Id.substr(0, 16), achievements[0].Id.substr(0, 16)) << a.Id;
        // A fresh object for each row means Points is the one statistic set, so the result cannot
        // depend on an earlier row.
        core::PlayerStatistics stats;
        stats.Points = rows[i].threshold;
        // Both sides of the limit are tried. Cadet is not achieved at 1000 points and is achieved
        // at 1001; Mercenary, with a threshold of 0, needs a single point.
        EXPECT_FALSE(a.IsAchieved(stats)) << "at " << stats.Points << " points";
        stats.Points = rows[i].threshold + 1;
        EXPECT_TRUE(a.IsAchieved(stats)) << "at " << stats.Points << " points";
    }
}

// Counterpart of the empty DefaultShaderOverride in the first test: the same key yields a
// different value because the scope was built for a low-quality device.
TEST(GameSettingsTableTest, ALowQualityDeviceGetsTheUnlitShader) {
    CatalogueScope catalogue(/*lowQuality=*/true);
    EXPECT_EQ(Read<core::GameSettings>(catalogue, "Game", Config::GameSettings).DefaultShaderOverride,
              "Unlit");
}

}  // namespace
}  // namespace tarnwell::catalogue::testing
