/*
 * Turns a configuration key into its printed name by using the key's number as an index into a
 * table. The enumeration runs from 0 to 75 without gaps, so table order is the only link between a
 * key and its text. ToString checks the range before indexing, and its result views a string
 * literal, so callers may keep it.
 */
#include "core/config/Config.h"

#include <array>

namespace tarnwell::core {
namespace {

// Entry i must name the key numbered i: WeaponSettings is 23 and stands at index 23. A swapped
// pair still compiles but prints wrong names, a missing entry leaves an empty view at the end, and
// one too many fails to compile.
constexpr std::array<std::string_view, ConfigCount> kNames = {
    "Range",
    "Value",
    "ScaleModifier",
    "Audio",
    "AudioName",
    "LootList",
    "Radius",
    "Force",
    "LayerMask",
    "ParticleName",
    "Nitrogen",
    "VisualIndicatorPrefabName",
    "SizeModifier",
    "UsableHealAnimationName",
    "UsableHealValue",
    "UsableCommandName",
    "ColliderSettings",
    "CapsuleColliderSettings",
    "RidgidBodySettings",
    "PlayerControllerSettings",
    "PlayerControllerPrefabName",
    "CameraPrefabName",
    "SnapShotSettings",
    "WeaponSettings",
    "ProjectileSettings",
    "AnimationActionSettings",
    "CameraSettings",
    "Offset",
    "PrefabName",
    "TurnSpeed",
    "Speed",
    "NavMeshObstascleSettings",
    "AgentSettings",
    "LootableSettings",
    "SphereColliderSettings",
    "DropAnimationName",
    "DropAnimationDelay",
    "DefaultActorAnimationSettings",
    "AnimatorControllerName",
    "AnimatorAvatarName",
    "CharacterControllerSettings",
    "DestroyDeathDelay",
    "SpawnTransformPath",
    "SpawnRotation",
    "SpawnPosition",
    "WieldedItemSettings",
    "WieldAudioClipName",
    "SpawnVisualTimer",
    "DamagableSettings",
    "AmmoSettings",
    "AimIKSettings",
    "VisualIndicatorPosition",
    "VisualIndicatorRotation",
    "InventoryItemSettings",
    "ObjectiveSettings",
    "UIElementOverrideConfig",
    "ChestSettings",
    "WieldedItemTriggerSettings",
    "InventoryEquipSettings",
    "MovementSettings",
    "AnimationGestureSettings",
    "GameSettings",
    "PurchasableSettings",
    "DefaultPlayerCharacter",
    "WieldedItemIdleSettings",
    "Name",
    "AnimationLayerIndex",
    "WieldTriggerName",
    "CollectableSettings",
    "Currency",
    "DisplaySettings",
    "InteractionSettings",
    "MultiplayerInventoryEquipSettings",
    "Visuals",
    "SpawnSettings",
    "NightShader",
};

}  // namespace

std::string_view ToString(Config key) {
    const auto index = static_cast<std::int32_t>(key);
    // Negative numbers must be caught before the cast to size_t, which would wrap them to huge
    // indexes.
    if (index < 0 || index >= ConfigCount)
        return "Config(?)";
    return kNames[static_cast<std::size_t>(index)];
}

}  // namespace tarnwell::core
