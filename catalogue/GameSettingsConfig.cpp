// The game-wide settings under the key "Game".

#include "catalogue/CatalogueTable.h"
#include "catalogue/Configuration.h"
#include "catalogue/OperatorSettings.h"
#include "catalogue/Values.h"

#include "core/device/IDevice.h"
#include "core/settings/GameSettings.h"

#include <array>

namespace tarnwell::catalogue {
namespace {

using core::InteractionResult;

constexpr glm::vec4 kPrimaryColor{1, 1, 1, 1};
constexpr glm::vec4 kSecondaryColor{1, 0, 0, 1};
constexpr glm::vec4 kAccentColour{0, 1, 0, 1};

struct Feedback {
    InteractionResult result = InteractionResult::Error;
    const char* title = "";
    const char* message = "";
};

// A result without a row, such as InteractionResult::Error, gets no entry in FeedbackText, so a
// lookup there has to allow for a missing one.
const std::array<Feedback, 8> kFeedback = {{
    {.result = InteractionResult::InsuficientFunds,
     .title = "Insufficient ZQ Money!",
     .message = "Play and earn money chests to purchase items."},
    {.result = InteractionResult::AlreadyOwned,
     .title = "Item Owned",
     .message = "You already own this item. Go to the InventoryData screen to equip it."},
    {.result = InteractionResult::ItemAlreadyEquiped,
     .title = "Already Equiped!",
     .message = "You have already equiped this item."},
    {.result = InteractionResult::ItemNotEquiped, .title = "Not equiped!", .message = "Equip failed."},
    {.result = InteractionResult::EmptyInventory,
     .title = "Inventory is Empty!",
     .message = "You have not purchased any weapons or inventory items. Visit the store to buy items."},
    {.result = InteractionResult::NoAvailableSlots,
     .title = "Loadout Full!",
     .message = "You have no available slots. Remove an item from your loadout if you want to equip."},
    {.result = InteractionResult::WeaponNotOwnedForOrdnance,
     .title = "Weapon not owned!",
     .message = "You must own the weapon before purchasing ammo."},
    {.result = InteractionResult::MustEquipOneItem,
     .title = "Cannot unequip!",
     .message = "You must leave at least one item in your inventory."},
}};

struct Rank {
    const char* name = "";
    const char* description = "";
    std::int32_t threshold = 0;  // earned with strictly more points
};

// The order of the rows is part of the data: the position gives the rank number, 1 for Mercenary
// up to 8 for Phantom, and selects the id from the operator settings. A row inserted in the middle
// shifts both for the rows after it.
const std::array<Rank, 8> kRanks = {{
    {.name = "Mercenary", .description = "Complete training for Mercenary Status", .threshold = 0},
    {.name = "Cadet", .description = "Gain 1,000 points or more", .threshold = 1000},
    {.name = "Captain", .description = "Gain 2,000 points or more", .threshold = 2000},
    {.name = "Major", .description = "Gain 3,000 points or more", .threshold = 3000},
    {.name = "Lieutenant", .description = "Gain 4,000 points or more", .threshold = 4000},
    {.name = "General", .description = "Gain 5,000 points or more", .threshold = 5000},
    {.name = "Marshal", .description = "Gain 6,000 points or more", .threshold = 6000},
    {.name = "Phantom", .description = "Gain 10,000 points or more", .threshold = 10000},
}};

// Each achievement tests its own threshold without regard to the others, so several can hold at
// once: with 2500 points the delegates of Mercenary, Cadet and Captain return true and that of
// Major returns false. With 0 points not even Mercenary is earned.
std::vector<core::PlayerAchievement> Achievements(const OperatorSettings& ids) {
    std::vector<core::PlayerAchievement> achievements;
    for (std::size_t i = 0; i < kRanks.size(); ++i) {
        core::PlayerAchievement a;
        a.Name = kRanks[i].name;
        a.Group = "Rank";
        a.Rank = static_cast<std::int32_t>(i) + 1;
        a.Description = kRanks[i].description;
        // A shorter id list is accepted: with five ids, General, Marshal and Phantom get an empty
        // Id and still join the list, where an unchecked index would read past the end.
        a.Id = i < ids.AchievementIds.size() ? ids.AchievementIds[i] : std::string();
        // A local copy, so that the delegate captures a plain number by value. The delegate
        // outlives this loop and must not refer to its index.
        const std::int32_t threshold = kRanks[i].threshold;
        a.AchievementDelegate = [threshold](const core::PlayerStatistics& stats) {
            return stats.Points > threshold;
        };
        achievements.push_back(std::move(a));
    }
    return achievements;
}

// The device is asked once for its quality and is not kept, so a later change of quality shows
// only in a newly built configuration.
ConfigurationPtr MakeGameConfig(const core::IDevice& device) {
    const OperatorSettings& ids = BuildOperatorSettings();
    // A static call: it acts on GameSettings as a whole and not on the object filled below, so
    // each build of this configuration sets the debug flag to false again.
    core::GameSettings::SetIsDebug(false);
    const bool lowQuality = device.IsLowQuality();

    core::GameSettings s;
    s.IsRichMenu = true;
    s.ModelWideScreenPosition = vec3(0, 33, -250);
    s.ModelPosition = vec3(0, 125, -250);
    s.ModelRotation = vec3(0, 180, 0);
    s.ModelScale = vec3(300);
    s.ModelWideScreenScale = vec3(95);
    s.ModelPlatformPrefabName = "Hover.platform";
    s.ModelPlatformWideScreenPosition = vec3(0, 0, -250);
    s.ModelPlatformPosition = vec3(0, 50, -250);
    s.ModelPlatformRotation = vec3(-95, 0, 0);
    s.ModelPlatformScale = vec3(200);
    s.ModelPlatformWideScreenScale = vec3(100);
    s.PrimaryFont = "PrimaryFont";
    s.SecondaryFont = "SecondaryFont";
    s.TertiaryFont = "TertiaryFont";
    s.PrimaryColour = kPrimaryColor;
    s.AccentColour = kAccentColour;
    s.SecondaryColor = kSecondaryColor;
    for (const Feedback& f : kFeedback)
        s.FeedbackText.emplace(f.result, core::InteractionFeedback(f.title, f.message));
    s.DefaultPlayerCharacter = "PlayerCyberPunk.PlayerUnitActor";
    s.DefaultMessageDialogAnimation = core::UIAnimationType::Elastic;
    s.DefaultInGameDialogAnimation = core::UIAnimationType::FadeIn;
    s.LargeSpriteResolution = 456;
    s.SmallSpriteResolution = 512;
    // GooglePlayGameId and GameId both take the Android id, so a change to AndroidGameId reaches
    // both.
    s.GooglePlayGameId = ids.AndroidGameId;
    s.IosGameId = ids.IosGameId;
    s.GameId = ids.AndroidGameId;
    s.DefaultBannerPosition = core::BannerPosition::BottomCenter;
    s.GoogleInterstatialId = ids.AndroidInterstitialId;
    s.GoogleRewardedId = ids.AndroidRewardedId;
    s.GoogleBannerId = ids.AndroidBannerId;
    s.TestDeviceIds = ids.TestDeviceIds;
    s.Achievements = Achievements(ids);
    s.NavigationAdFrequency = 20;
    s.DefaultShaderOverride = lowQuality ? kUnlitShader : "";

    auto c = MakeConfiguration("Game");
    // The settings are moved away here, so a further value has to be set above this line.
    c->Add(Config::GameSettings, std::move(s));
    return c;
}

}  // namespace

void AddGameSettings(CatalogueTable& table) {
    // Resolve runs when the configuration is built, not when this entry is added, so IDevice has
    // to be available in the container only by then.
    table.emplace("GameConfig",
                  [](engine::Container& scope) { return MakeGameConfig(*scope.Resolve<core::IDevice>()); });
}

}  // namespace tarnwell::catalogue
