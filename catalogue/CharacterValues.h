#pragma once
// What the characters share: the clip names of the humanoid rig, the wielded-item tables, and
// the bases of every non-player character.

#include "catalogue/Configuration.h"

#include "core/settings/AnimationGestureSettings.h"
#include "core/settings/AnimationSetting.h"
#include "core/settings/DefaultActorAnimationSettings.h"
#include "core/settings/InventoryEquipSettings.h"
#include "core/settings/SnapShotSettings.h"
#include "core/settings/WieldedItemSettings.h"

#include <glm/vec3.hpp>

#include <array>
#include <map>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace tarnwell::catalogue {

inline constexpr const char* kHumanIdle = "HumanoidIdle.AnimationClip";
inline constexpr const char* kHumanWalk = "HumanoidWalk.AnimationClip";
inline constexpr const char* kHumanRun = "HumanoidRun.AnimationClip";
inline constexpr const char* kHumanAim = "HumanoidAim.AnimationClip";
inline constexpr const char* kHumanShoot = "HumanoidShoot.AnimationClip";
inline constexpr const char* kHumanoidGesture = "HumanoidGesture.AnimationClip";
inline constexpr const char* kRightHandPath =
    "Root/Hips/Spine_01/Spine_02/Spine_03/Clavicle_R/Shoulder_R/Elbow_R/Hand_R";
inline constexpr const char* kUpperBodyAvatar = "UpperBodyAvatar";

/// One row of a wielded-item table: the item key and its one clip.
struct ItemClip {
    const char* item = "";
    const char* clip = "";
};

/// One row of the hold placement: the item key, its local position and rotation.
struct HoldPlacement {
    const char* item = "";
    glm::vec3 position{0};
    glm::vec3 rotation{0};
};

inline constexpr glm::vec3 kRifleHold{0.013f, 0.0039f, -0.0017f};
inline constexpr glm::vec3 kRifleTurn{0, 85.00001f, -83.46201f};
inline constexpr glm::vec3 kHeavyHold{0, 0.12f, 0.02f};
inline constexpr glm::vec3 kHeavyTurn{-85, 40, 30};

/// Idle, walk, run, aim, shoot and gesture slots of the humanoid rig.
[[nodiscard]] core::DefaultActorAnimationSettings HumanoidSlots();

/// A wielded-item record (wield animation on, the upper-body mask) of one clip per item.
[[nodiscard]] core::WieldedItemSettings WieldedItems(std::span<const ItemClip> rows);

/// A character's thumbnail: its upper body, hips to head, for a template whose root is scaled by
/// `modelHeight` (the size of our models, not of the picture).
[[nodiscard]] core::SnapShotSettings CharacterSnapshot(float modelHeight = 1.0f);

/// The wield clips the player and the enemies share.
[[nodiscard]] core::WieldedItemSettings CommonWieldClips();
/// The use clips the player and the enemies share, the blade's five attacks among them.
[[nodiscard]] core::WieldedItemSettings CommonUseClips();

/// The five blade attacks, each with the trigger "Attack".
[[nodiscard]] std::vector<core::AnimationSetting> SwordAttacks();

/// Adds SpawnPosition and SpawnRotation, two maps with the rows' keys.
void AddHoldPlacement(Configuration& c, std::span<const HoldPlacement> rows);

/// One slot holding `item`, loaded with `count` rounds of `ordnance`.
[[nodiscard]] core::InventoryEquipSettings OneSlot(const std::string& item, const std::string& ordnance,
                                                   std::int32_t count);

/// The six speech lines of a character's "IdleNeutral" gesture.
using SpeechLines = std::array<const char*, 6>;

/// How a character's gesture map departs from the common pattern.
struct GestureVariant {
    bool byStandingFirst = false;  // a silent "ByStanding" entry before the others
    bool attacking = true;         // an "Attacking" entry with an empty clip
};

/// The gesture map every character uses: idle transitions when unsuspecting, raging or alert,
/// no clip when attacking, the idle clip when idle, and the speech lines when idle and neutral.
[[nodiscard]] core::AnimationGestureSettings CharacterGestures(const SpeechLines& lines,
                                                               GestureVariant variant = {});

/// The base of every non-player character (never registered by itself).
[[nodiscard]] ConfigurationPtr CommonUnitActor(std::string key);
/// The base of the enemies, on CommonUnitActor.
[[nodiscard]] ConfigurationPtr CommonEnemyUnitActor(std::string key);

}  // namespace tarnwell::catalogue
