#pragma once
// The game-wide settings, stored under the configuration "Game". The advertising identifiers are
// public identifiers, but they are settings all the same: they live here and nowhere else, and
// they are never written to the log.

#include "core/contracts/inventory/InteractionResult.h"
#include "core/prefabs/GamePrefabType.h"
#include "core/saves/PlayerAchievement.h"
#include "core/settings/InteractionFeedback.h"
#include "core/settings/UIAnimationType.h"

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace tarnwell::core {

/// Where the banner advertisement stands.
enum class BannerPosition : std::int32_t {
    Center = 0,
    TopLeft = 1,
    TopCenter = 2,
    TopRight = 3,
    CenterLeft = 4,
    CenterRight = 5,
    BottomLeft = 6,
    BottomCenter = 7,
    BottomRight = 8,
    Custom = 9,
};

struct GameSettings {
    /// One flag for the whole process: when set, every level and zone counts as open.
    [[nodiscard]] static bool IsDebug();
    static void SetIsDebug(bool isDebug);

    /// The main menu shows the player panel and the full menu; false: the simple menu.
    bool IsRichMenu = false;
    glm::vec3 ModelWideScreenPosition{0.0f};
    glm::vec3 ModelPosition{0.0f};
    /// Degrees.
    glm::vec3 ModelRotation{0.0f};
    glm::vec3 ModelScale{0.0f};
    glm::vec3 ModelWideScreenScale{0.0f};
    /// Template of the platform under the menu's character model; empty: no platform.
    std::string ModelPlatformPrefabName;
    glm::vec3 ModelPlatformWideScreenPosition{0.0f};
    glm::vec3 ModelPlatformPosition{0.0f};
    glm::vec3 ModelPlatformRotation{0.0f};
    glm::vec3 ModelPlatformScale{0.0f};
    glm::vec3 ModelPlatformWideScreenScale{0.0f};
    std::string PrimaryFont;
    std::string SecondaryFont;
    std::string TertiaryFont;
    glm::vec4 PrimaryColour{0.0f};
    glm::vec4 AccentColour{0.0f};
    glm::vec4 SecondaryColor{0.0f};
    std::map<InteractionResult, InteractionFeedback> FeedbackText;
    /// Player-character template of a new player save.
    std::string DefaultPlayerCharacter;
    UIAnimationType DefaultMessageDialogAnimation = UIAnimationType::None;
    UIAnimationType DefaultInGameDialogAnimation = UIAnimationType::None;
    /// Carried, read by nobody.
    std::optional<bool> CachePrefabs;
    /// Edge of the large thumbnails in pixels; 0: the thumbnail loader's own size.
    std::int32_t LargeSpriteResolution = 0;
    std::int32_t SmallSpriteResolution = 0;
    std::string GooglePlayGameId;
    std::string IosGameId;
    /// Identifier of the game at the primary advertising network.
    std::string GameId;
    BannerPosition DefaultBannerPosition = BannerPosition::Center;
    bool NavigationAdsDissabled = false;
    std::string GoogleInterstatialId;
    std::string GoogleRewardedId;
    std::string GoogleBannerId;
    std::vector<std::string> TestDeviceIds;
    /// Reward stored when a level is loaded; empty means "500.money".
    std::string LevelPlayedRewardPrefab;
    bool TrailerMode = false;
    bool EnableBannerAds = false;
    std::vector<PlayerAchievement> Achievements;
    /// Larger values make interstitials on scene navigation rarer.
    std::int32_t NavigationAdFrequency = 0;
    /// Shader put on the materials of created objects; empty: no change.
    std::string DefaultShaderOverride;
    bool PrewarmShaders = false;
    /// Template kinds the menu loaders load in bulk ahead of use.
    std::vector<GamePrefabType> PrewarmAssets;
    bool InterstitialAdsDissabled = false;
};

}  // namespace tarnwell::core
