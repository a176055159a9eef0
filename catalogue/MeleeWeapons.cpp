// The five close-combat weapons and the three effects whose particles deal melee damage.

#include "catalogue/CatalogueTable.h"
#include "catalogue/Configuration.h"
#include "catalogue/Values.h"

#include "core/settings/ProjectileSettings.h"
#include "core/settings/WeaponSettings.h"

#include <array>
#include <optional>

namespace tarnwell::catalogue {
namespace {

struct MeleeWeapon {
    const char* className;
    const char* key;
    float range;
    const char* audio;  // AudioName and WieldAudioClipName; "" is an empty text, not unset
    std::optional<std::int32_t> animationLayerIndex;
    const char* wieldTriggerName;  // set together with the layer
    const char* weaponName;
    float damage;
    float fireRate;
    float wieldTimer;
    float hitTime;
    float hitTolerance;
    const char* fireSound;
    const char* meleeSound;
    const char* meleeEffect;
    const char* bigGestureEffect;
    const char* bigGestureSound;
    float bigGestureEffectScale;
    bool syncFireRate;
    bool ikDisabled;
    vec3 shotPosition;
    vec3 shotRotation;
};

const std::array<MeleeWeapon, 5> kMeleeWeapons = {{
    {"SwordConfig",
     "Sword.weapon",
     2,
     "FireAxeWield.AudioClip",
     2,
     "Wield",
     "Particle Blade",
     25,
     0,
     0,
     0.35f,
     0.05f,
     "",
     "SwordWoosh.AudioClip",
     "FX_SwordSlash.Particles",
     "FX_MagicBlast.Particles",
     "SwordImpact.AudioClip",
     1,
     true,
     true,
     {0, -0.2f, 0.8f},
     {-23.152f, 203.332f, -44.185f}},
    {"AxeConfig", "Axe.weapon", 1.3f,      "AxeWield.AudioClip", std::nullopt, "", "Axe", 16, 1.1f,
     0.1f,        0.4f,         0.1f,      "swoosh.AudioClip",   "",           "", "",    "", 1,
     false,       false,        {0, 0, 1}, kItemShotRotation},
    {"CleaverConfig",
     "Cleaver.weapon",
     1.3f,
     "CleaverWield.AudioClip",
     std::nullopt,
     "",
     "Cleaver",
     16,
     1.1f,
     0.1f,
     0.4f,
     0.1f,
     "swoosh.AudioClip",
     "",
     "",
     "",
     "",
     1,
     false,
     false,
     {0, 0, 1},
     kItemShotRotation},
    {"MeleePunchConfig",
     "MeleePunch.weapon",
     1.3f,
     "swoosh.AudioClip",
     std::nullopt,
     "",
     "Punch",
     16,
     1.1f,
     0.1f,
     0.4f,
     0.1f,
     "",
     "whoosh_swish_small_harsh_04.AudioClip",
     "",
     "",
     "",
     1,
     false,
     false,
     {0, 0, 1},
     kItemShotRotation},
    {"MeleeJumpAttackConfig",
     "MeleeJumpAttack.weapon",
     3,
     "",
     2,
     "Wield",
     "JumpAttack",
     16,
     1.1f,
     0.1f,
     0.4f,
     0.1f,
     "swoosh.AudioClip",
     "whoosh_swish_small_harsh_01.AudioClip",
     "FX_SwordSlash.Particles",
     "GroundSlamYellow.Particles",
     "rock_smashable_hit_impact_02.AudioClip",
     2.5f,
     true,
     false,
     {0, 0, 1},
     kItemShotRotation},
}};

ConfigurationPtr MakeMeleeWeapon(const MeleeWeapon& row) {
    auto c = MakeConfiguration(row.key);
    // The base every melee weapon replaces most of.
    c->Add(Config::Range, 10.0f)
        .Add(Config::Value, std::int32_t{1})
        .Add(Config::Audio, std::int32_t{0})
        .Add(Config::SpawnVisualTimer, 0.4f)
        .Add(Config::RidgidBodySettings, Body(3, 0, 0.5f, true, false, kFreezeRotation));

    core::WeaponSettings weapon;
    weapon.WeaponName = row.weaponName;
    weapon.FireSound = row.fireSound;
    weapon.MeleeSound = row.meleeSound;
    weapon.BulletSpawnDistance = 0.2f;
    weapon.DamageValue = row.damage;
    weapon.FireRateSeconds = row.fireRate;
    weapon.FirePositions = {vec3(0, 0, 0.3f)};
    weapon.WieldTimer = row.wieldTimer;
    weapon.HitNormalisedTime = {row.hitTime};
    weapon.HitNormalisedTimeTollerance = row.hitTolerance;
    weapon.IKIsDissabled = row.ikDisabled;
    weapon.BigGestureEffect = row.bigGestureEffect;
    weapon.BigGestureSound = row.bigGestureSound;
    weapon.MeleeEffect = row.meleeEffect;
    weapon.SyncFireRateWithAnimation = row.syncFireRate;
    weapon.BigGestureEffectScale = row.bigGestureEffectScale;
    weapon.IsMelee = true;

    c->Add(Config::Range, row.range)
        .Add(Config::SpawnVisualTimer, 0.6f)
        .Add(Config::ScaleModifier, 1.5f)
        .Add(Config::AudioName, row.audio)
        .Add(Config::WieldAudioClipName, row.audio)
        .Add(Config::ColliderSettings, Box({0, 0.06250001f, 0}, {0.5386889f, 0.125f, 0.2016146f}))
        .Add(Config::SnapShotSettings,
             Snapshot({0.5f, 0.5f}, {0.5f, 0.5f}, 600, row.shotPosition, vec3(2), row.shotRotation));
    if (row.animationLayerIndex) {
        c->Add(Config::AnimationLayerIndex, *row.animationLayerIndex)
            .Add(Config::WieldTriggerName, row.wieldTriggerName);
    }
    c->Add(Config::WeaponSettings, weapon)
        .Add(Config::RidgidBodySettings, Body(0, 0, 0, false, true, kFreezeRotation));
    return c;
}

struct MeleeEffect {
    const char* className;
    const char* key;
    float damage;
};

// "FX_SwordSlash_Hit_01" has no kind: only its exact name finds it.
const std::array<MeleeEffect, 3> kMeleeEffects = {{
    {"FXSwordSlashParticleSettings", "FX_SwordSlash.Particles", 5},
    {"GroundSlamYellowParticleSettings", "GroundSlamYellow.Particles", 20},
    {"HitParticleSettings", "FX_SwordSlash_Hit_01", 10},
}};

ConfigurationPtr MakeMeleeEffect(const MeleeEffect& row) {
    auto c = MakeConfiguration(row.key);
    core::ProjectileSettings hit;
    hit.Damage = row.damage;
    hit.StrikeSound = "bullet_impact_wood_light_06.AudioClip";
    c->Add(Config::ProjectileSettings, hit);
    return c;
}

}  // namespace

void AddMeleeWeapons(CatalogueTable& table) {
    AddRows(table, kMeleeWeapons, MakeMeleeWeapon);
    AddRows(table, kMeleeEffects, MakeMeleeEffect);
}

}  // namespace tarnwell::catalogue
