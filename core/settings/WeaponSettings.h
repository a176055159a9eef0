#pragma once
// A weapon or melee weapon.

#include <glm/vec3.hpp>

#include <cstdint>
#include <string>
#include <vector>

namespace tarnwell::core {

struct WeaponSettings {
    /// Display name of the weapon item.
    std::string WeaponName;
    std::string AnimationFire;
    std::string FireSound;
    std::string MeleeSound;
    /// Template of the shot, whose ProjectileSettings give speed and life time.
    std::string ParticlesFireName;
    std::string ParitclesMuzzleName;
    float BulletSpawnDistance = 0.0f;
    float DamageValue = 0.0f;
    float FireRateSeconds = 0.0f;
    std::vector<glm::vec3> FirePositions;
    float WieldTimer = 0.0f;
    float UnWieldTimer = 0.0f;
    float Accuracy = 0.0f;
    /// Spread in degrees about each axis.
    float Choke = 0.0f;
    std::string StrikeSound;
    std::vector<float> HitNormalisedTime;
    float HitNormalisedTimeTollerance = 0.0f;
    bool IKIsDissabled = false;
    std::string AmmoPrefab;
    std::string BigGestureEffect;
    std::string BigGestureSound;
    std::string MeleeEffect;
    bool SyncFireRateWithAnimation = false;
    float BigGestureEffectScale = 1.0f;
    std::int32_t MagazineSize = 0;
    bool IsMelee = false;
    float ReloadTimeSeconds = 0.0f;
    std::string ReloadSound;
    float FireInterruptionOffset = 0.0f;
    std::int32_t ProjectileInstances = 0;
    std::string ParticlesShellEjectionName;
    float ParticlesShellEjectionScale = 0.0f;
    float Recoil = 0.0f;
};

}  // namespace tarnwell::core
