#pragma once
// The object-template kinds. A template is named "<Name>.<kind>"; the numbers are part of the
// contract and the spellings are the kind markers and bulk-load labels.

#include <cstdint>

namespace tarnwell::core {

enum class GamePrefabType : std::int32_t {
    Resource = 0,
    Money = 1,
    Explosive = 2,
    Weapon = 3,
    Ammo = 4,
    InteractionController = 5,
    Enemy = 6,
    UnitActor = 7,
    GameObject = 8,
    Objective = 9,
    Terrain = 10,
    Skybox = 11,
    UIElement = 12,
    Projectile = 13,
    Enviroment = 14,
    PlayerController = 15,
    Camera = 16,
    UIContentStrategy = 17,
    UICanvas = 18,
    PlayerUnitActor = 19,
    Plugin = 20,
    Chest = 21,
    Gems = 22,
    AudioClip = 23,
    Sprite = 24,
    AnimationClip = 25,
    GameConstruct = 26,
    Platform = 27,
    Avatar = 28,
    CharacterController = 29,
    Animator = 30,
    Particles = 31,
    Visual = 32,
    Collectable = 33,
};

}  // namespace tarnwell::core
