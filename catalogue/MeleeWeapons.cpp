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

// A melee weapon's own values. A field a row leaves out is unset ("", none) unless its default
// says otherwise: most melee weapons share it.
struct MeleeWeapon {
    // The maker takes the configuration's key from `key` and never reads `className`, so the two
    // may differ freely: "SwordConfig" goes with "Sword.weapon".
    const char* className = "";
    const char* key = "";
    float range = 0;
    const char* audio = "";  // AudioName and WieldAudioClipName; "" is an empty text, not unset
    // An optional rather than a plain number, so that layer 0 could still be told apart from no
    // layer at all.
    std::optional<std::int32_t> animationLayerIndex = std::nullopt;
    const char* wieldTriggerName = "";  // set together with the layer
    const char* weaponName = "";
    // From here to `hitTolerance` the defaults serve the axe, the cleaver, the punch and the jump
    // attack. Changing one changes those four weapons and leaves the sword alone, because the
    // sword writes all five fields itself.
    float damage = 16;
    float fireRate = 1.1f;
    float wieldTimer = 0.1f;
    float hitTime = 0.4f;
    float hitTolerance = 0.1f;
    const char* fireSound = "";
    const char* meleeSound = "";
    const char* meleeEffect = "";
    const char* bigGestureEffect = "";
    const char* bigGestureSound = "";
    float bigGestureEffectScale = 1;
    bool syncFireRate = false;
    bool ikDisabled = false;
    vec3 shotPosition{0, 0, 1};
    float shotScale = 2;  // on every axis
    vec3 shotRotation = kItemShotRotation;
};

// Designated initialisers must follow the order of the struct's fields. The sword has to spell out
// its zero fire rate and wield timer: left out, they would become 1.1 and 0.1.
const std::array<MeleeWeapon, 5> kMeleeWeapons = {{
    {.className = "SwordConfig",
     .key = "Sword.weapon",
     .range = 2,
     .audio = "FireAxeWield.AudioClip",
     .animationLayerIndex = 2,
     .wieldTriggerName = "Wield",
     .weaponName = "Particle Blade",
     .damage = 25,
     .fireRate = 0,
     .wieldTimer = 0,
     .hitTime = 0.35f,
     .hitTolerance = 0.05f,
     .meleeSound = "SwordWoosh.AudioClip",
     .meleeEffect = "FX_SwordSlash.Particles",
     .bigGestureEffect = "FX_MagicBlast.Particles",
     .bigGestureSound = "SwordImpact.AudioClip",
     .syncFireRate = true,
     .ikDisabled = true,
     .shotPosition = {-0.3f, -0.3f, 1},
     .shotScale = 1.4f,
     .shotRotation = {-45, 70, 0}},
    {.className = "AxeConfig",
     .key = "Axe.weapon",
     .range = 1.3f,
     .audio = "AxeWield.AudioClip",
     .weaponName = "Axe",
     .fireSound = "swoosh.AudioClip",
     .shotPosition = {0, 0, 1},
     .shotScale = 2.2f,
     .shotRotation = {-45, 70, 0}},
    {.className = "CleaverConfig",
     .key = "Cleaver.weapon",
     .range = 1.3f,
     .audio = "CleaverWield.AudioClip",
     .weaponName = "Cleaver",
     .fireSound = "swoosh.AudioClip",
     .shotPosition = {-0.25f, -0.25f, 1},
     .shotScale = 2.6f,
     .shotRotation = {-45, 70, 0}},
    {.className = "MeleePunchConfig",
     .key = "MeleePunch.weapon",
     .range = 1.3f,
     .audio = "swoosh.AudioClip",
     .weaponName = "Punch",
     .meleeSound = "whoosh_swish_small_harsh_04.AudioClip",
     .shotPosition = {0, 0, 1},
     .shotScale = 9},
    {.className = "MeleeJumpAttackConfig",
     .key = "MeleeJumpAttack.weapon",
     .range = 3,
     .animationLayerIndex = 2,
     .wieldTriggerName = "Wield",
     .weaponName = "JumpAttack",
     .fireSound = "swoosh.AudioClip",
     .meleeSound = "whoosh_swish_small_harsh_01.AudioClip",
     .meleeEffect = "FX_SwordSlash.Particles",
     .bigGestureEffect = "GroundSlamYellow.Particles",
     .bigGestureSound = "rock_smashable_hit_impact_02.AudioClip",
     .bigGestureEffectScale = 2.5f,
     .syncFireRate = true,
     .shotPosition = {0, 0, 1},
     .shotScale = 7},
}};

ConfigurationPtr MakeMeleeWeapon(const MeleeWeapon& row) {
    auto c = MakeConfiguration(row.key);
    // The base every melee weapon replaces most of.
    c->Add(Config::Range, 10.0f)
        .Add(Config::Value, std::int32_t{1})
        .Add(Config::Audio, std::int32_t{0})
        .Add(Config::SpawnVisualTimer, 0.4f)
        .Add(Config::RidgidBodySettings, Body(3, 0, 0.5f, true, false, kFreezeRotation));

    // Fields not assigned below keep the defaults of WeaponSettings. The spawn distance, the fire
    // position and the melee flag are the same for all five weapons, so they are written here and
    // not in the rows.
    core::WeaponSettings weapon;
    weapon.WeaponName = row.weaponName;
    weapon.FireSound = row.fireSound;
    weapon.MeleeSound = row.meleeSound;
    weapon.BulletSpawnDistance = 0.2f;
    weapon.DamageValue = row.damage;
    weapon.FireRateSeconds = row.fireRate;
    weapon.FirePositions = {vec3(0, 0, 0.3f)};
    weapon.WieldTimer = row.wieldTimer;
    // The settings take a list of hit times, but a row has room for one, so each weapon gets a
    // list of one entry.
    weapon.HitNormalisedTime = {row.hitTime};
    weapon.HitNormalisedTimeTollerance = row.hitTolerance;
    weapon.IKIsDissabled = row.ikDisabled;
    weapon.BigGestureEffect = row.bigGestureEffect;
    weapon.BigGestureSound = row.bigGestureSound;
    weapon.MeleeEffect = row.meleeEffect;
    weapon.SyncFireRateWithAnimation = row.syncFireRate;
    weapon.BigGestureEffectScale = row.bigGestureEffectScale;
    weapon.IsMelee = true;

    // The row's single audio name fills both audio keys. The jump attack names none, yet both keys
    // are still added, holding an empty text.
    c->Add(Config::Range, row.range)
        .Add(Config::SpawnVisualTimer, 0.6f)
        .Add(Config::ScaleModifier, 1.5f)
        .Add(Config::AudioName, row.audio)
        .Add(Config::WieldAudioClipName, row.audio)
        .Add(Config::ColliderSettings, Box({0, 0.06250001f, 0}, {0.5386889f, 0.125f, 0.2016146f}))
        .Add(Config::SnapShotSettings, Snapshot({0.5f, 0.5f}, {0.5f, 0.5f}, 600, row.shotPosition,
                                                vec3(row.shotScale), row.shotRotation));
    // Tests whether a layer was given, not its value. The axe, the cleaver and the punch end up
    // with neither key. A trigger name in a row without a layer would be ignored.
    if (row.animationLayerIndex) {
        c->Add(Config::AnimationLayerIndex, *row.animationLayerIndex)
            .Add(Config::WieldTriggerName, row.wieldTriggerName);
    }
    c->Add(Config::WeaponSettings, weapon)
        .Add(Config::RidgidBodySettings, Body(0, 0, 0, false, true, kFreezeRotation));
    return c;
}

// The first two keys below repeat effect names from the weapon rows: the sword and the jump attack
// both use "FX_SwordSlash.Particles", and the jump attack uses "GroundSlamYellow.Particles" for
// its big gesture. Rename them in both places together.
struct MeleeEffect {
    const char* className = "";
    const char* key = "";
    float damage = 0;
};

// "FX_SwordSlash_Hit_01" has no kind: only its exact name finds it.
const std::array<MeleeEffect, 3> kMeleeEffects = {{
    {.className = "FXSwordSlashParticleSettings", .key = "FX_SwordSlash.Particles", .damage = 5},
    {.className = "GroundSlamYellowParticleSettings", .key = "GroundSlamYellow.Particles", .damage = 20},
    {.className = "HitParticleSettings", .key = "FX_SwordSlash_Hit_01", .damage = 10},
}};

// An effect's configuration gets a single entry, the projectile record with its damage and a
// strike sound common to all three. It takes nothing from the weapon base above.
ConfigurationPtr MakeMeleeEffect(const MeleeEffect& row) {
    auto c = MakeConfiguration(row.key);
    core::ProjectileSettings hit;
    hit.Damage = row.damage;
    hit.StrikeSound = "bullet_impact_wood_light_06.AudioClip";
    c->Add(Config::ProjectileSettings, hit);
    return c;
}

}  // namespace

// Another weapon or effect needs just a row and a larger array size. Raising the size without
// adding a row would leave a row with an empty class name and key.
void AddMeleeWeapons(CatalogueTable& table) {
    AddRows(table, kMeleeWeapons, MakeMeleeWeapon);
    AddRows(table, kMeleeEffects, MakeMeleeEffect);
}

}  // namespace tarnwell::catalogue
