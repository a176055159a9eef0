#pragma once
// The configuration keys. The numbers are stored and compared as they are, so a key keeps its
// number for good; the spellings are the names that log lines print.

#include <cstdint>
#include <string_view>

namespace tarnwell::core {

enum class Config : std::int32_t {
    Range = 0,
    Value = 1,
    ScaleModifier = 2,
    Audio = 3,
    AudioName = 4,
    LootList = 5,
    Radius = 6,
    Force = 7,
    LayerMask = 8,
    ParticleName = 9,
    Nitrogen = 10,
    VisualIndicatorPrefabName = 11,
    SizeModifier = 12,
    UsableHealAnimationName = 13,
    UsableHealValue = 14,
    UsableCommandName = 15,
    ColliderSettings = 16,
    CapsuleColliderSettings = 17,
    RidgidBodySettings = 18,
    PlayerControllerSettings = 19,
    PlayerControllerPrefabName = 20,
    CameraPrefabName = 21,
    SnapShotSettings = 22,
    WeaponSettings = 23,
    ProjectileSettings = 24,
    AnimationActionSettings = 25,
    CameraSettings = 26,
    Offset = 27,
    PrefabName = 28,
    TurnSpeed = 29,
    Speed = 30,
    NavMeshObstascleSettings = 31,
    AgentSettings = 32,
    LootableSettings = 33,
    SphereColliderSettings = 34,
    DropAnimationName = 35,
    DropAnimationDelay = 36,
    DefaultActorAnimationSettings = 37,
    AnimatorControllerName = 38,
    AnimatorAvatarName = 39,
    CharacterControllerSettings = 40,
    DestroyDeathDelay = 41,
    SpawnTransformPath = 42,
    SpawnRotation = 43,
    SpawnPosition = 44,
    WieldedItemSettings = 45,
    WieldAudioClipName = 46,
    SpawnVisualTimer = 47,
    DamagableSettings = 48,
    AmmoSettings = 49,
    AimIKSettings = 50,
    VisualIndicatorPosition = 51,
    VisualIndicatorRotation = 52,
    InventoryItemSettings = 53,
    ObjectiveSettings = 54,
    UIElementOverrideConfig = 55,
    ChestSettings = 56,
    WieldedItemTriggerSettings = 57,
    InventoryEquipSettings = 58,
    MovementSettings = 59,
    AnimationGestureSettings = 60,
    GameSettings = 61,
    PurchasableSettings = 62,
    DefaultPlayerCharacter = 63,
    WieldedItemIdleSettings = 64,
    Name = 65,
    AnimationLayerIndex = 66,
    WieldTriggerName = 67,
    CollectableSettings = 68,
    Currency = 69,
    DisplaySettings = 70,
    InteractionSettings = 71,
    MultiplayerInventoryEquipSettings = 72,
    Visuals = 73,
    SpawnSettings = 74,
    NightShader = 75,
};

/// Number of keys; every key lies in [0, ConfigCount).
inline constexpr std::int32_t ConfigCount = 76;

/// The key's name ("WeaponSettings"); "Config(?)" for a number outside the enumeration.
std::string_view ToString(Config key);

}  // namespace tarnwell::core
