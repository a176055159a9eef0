/*
 * Walks a list of prefab configurations and gathers the asset names they mention into sets, one
 * set per kind of asset. CollectNames takes the configurations one after another, reads the
 * settings each of them holds through Find, and hands the names to Add. The helpers for weapons,
 * characters and objectives fill the same CatalogueNames. A setting that a configuration lacks
 * adds nothing, so one pass can treat weapons, chests, actors and the game settings alike. Because
 * the results are sets, neither the order of the configurations nor repeated names affect them.
 */
#include "CatalogueNames.h"

#include "core/levels/ObjectiveSettings.h"
#include "core/levels/WaveObjectiveSettings.h"
#include "core/settings/AmmoSettings.h"
#include "core/settings/AnimationGestureSettings.h"
#include "core/settings/ChestSettings.h"
#include "core/settings/CollectableSettings.h"
#include "core/settings/DamagableSettings.h"
#include "core/settings/DefaultActorAnimationSettings.h"
#include "core/settings/GameSettings.h"
#include "core/settings/InteractionSettings.h"
#include "core/settings/InventoryEquipSettings.h"
#include "core/settings/InventoryItemSettings.h"
#include "core/settings/MovementSettings.h"
#include "core/settings/ProjectileSettings.h"
#include "core/settings/SpawnSettings.h"
#include "core/settings/UIElementOverrideSettings.h"
#include "core/settings/WeaponSettings.h"
#include "core/settings/WieldedItemSettings.h"

namespace tarnwell::catalogue::testing {
namespace {

using core::Config;

// A blank field means there is no asset to look up, so an empty name must not enter a set.
// Repeated names collapse in the set and need no check.
void Add(std::set<std::string>& names, const std::string& name) {
    if (!name.empty())
        names.insert(name);
}

// Gives a pointer to the value inside the configuration, or null when the key is absent, so
// callers can test and read in one if statement. T has to be a type the value stored under the key
// can be read as. Nothing is copied: the pointer must not outlive the configuration's value.
template <class T>
const T* Find(const core::IPrefabConfiguration& c, Config key) {
    return c.HasConfiguration(key) ? &c.GetConfigurationValue<T>(key) : nullptr;
}

void AddText(std::set<std::string>& names, const core::IPrefabConfiguration& c, Config key) {
    if (const auto* text = Find<std::string>(c, key))
        Add(names, *text);
}

// The wielded, trigger and idle tables share one record type, so this serves for the three of
// them. An item may have several clips, and the name of each clip is taken. The item that keys the
// row is not collected here.
void AddClips(CatalogueNames& names, const core::IPrefabConfiguration& c, Config key) {
    if (const auto* items = Find<core::WieldedItemSettings>(c, key)) {
        Add(names.avatarMasks, items->AvatarMask);
        for (const auto& [item, clips] : items->AnimationOverride) {
            for (const auto& clip : clips) Add(names.animationClips, clip.AnimationName);
        }
    }
}

// The loops run over pointers to the fields, which avoids copying the strings. A field added to a
// list must have the same type as the others, or the list no longer deduces. The list a field is
// put in decides which set its name lands in.
void AddWeapon(CatalogueNames& names, const core::WeaponSettings& w) {
    for (const auto* sound :
         {&w.FireSound, &w.MeleeSound, &w.StrikeSound, &w.ReloadSound, &w.BigGestureSound})
        Add(names.audioClips, *sound);
    for (const auto* effect : {&w.ParticlesFireName, &w.ParitclesMuzzleName, &w.ParticlesShellEjectionName,
                               &w.MeleeEffect, &w.BigGestureEffect, &w.AmmoPrefab})
        Add(names.templates, *effect);
}

// Runs for each configuration, not just for characters; the key checks in Find and AddText make it
// do nothing where the settings are missing.
void AddCharacter(CatalogueNames& names, const core::IPrefabConfiguration& c) {
    AddText(names.animation, c, Config::AnimatorControllerName);
    AddText(names.animation, c, Config::AnimatorAvatarName);
    AddText(names.templates, c, Config::PlayerControllerPrefabName);
    if (const auto* slots =
            Find<core::DefaultActorAnimationSettings>(c, Config::DefaultActorAnimationSettings)) {
        for (const auto* clip :
             {&slots->Idle, &slots->Walk, &slots->Run, &slots->Aim, &slots->Shoot, &slots->Gesture})
            Add(names.animationClips, *clip);
    }
    if (const auto* movement = Find<core::MovementSettings>(c, Config::MovementSettings)) {
        // Only the replacing clip is collected; the left side is the key it is stored under. The
        // footstep sounds below work the same way, with the terrain as key.
        for (const auto& [from, to] : movement->AnimationOverride) Add(names.animationClips, to);
        Add(names.avatarMasks, movement->AvatarMask);
        for (const auto& [terrain, sound] : movement->FootstepTerrainSoundOverrides)
            Add(names.audioClips, sound);
    }
    for (const Config key :
         {Config::WieldedItemSettings, Config::WieldedItemTriggerSettings, Config::WieldedItemIdleSettings})
        AddClips(names, c, key);
    if (const auto* gestures = Find<core::AnimationGestureSettings>(c, Config::AnimationGestureSettings)) {
        Add(names.avatarMasks, gestures->AvatarMask);
        for (const auto& [state, settings] : gestures->AnimationOverride) {
            for (const auto& gesture : settings) {
                Add(names.animationClips, gesture.AnimationName);
                Add(names.audioClips, gesture.SoundEffect);
            }
        }
    }
    // Takes the item in the slot and the items in its metadata, one level deep: metadata of the
    // metadata is not followed. Slots and their entries are dereferenced directly, so they must
    // not be null.
    if (const auto* inventory = Find<core::InventoryEquipSettings>(c, Config::InventoryEquipSettings)) {
        for (const auto& slot : inventory->Slots) {
            Add(names.templates, slot->PrefabName());
            for (const auto& loaded : slot->MetaData()) Add(names.templates, loaded->PrefabName());
        }
    }
    if (const auto* interaction = Find<core::InteractionSettings>(c, Config::InteractionSettings)) {
        for (const auto& member : interaction->Party) Add(names.templates, member);
    }
}

// Objective records are read through their base type and told apart by dynamic_cast. Casting a
// null pointer gives null, so a configuration without objective settings passes both blocks
// untouched.
void AddObjective(CatalogueNames& names, const core::IPrefabConfiguration& c) {
    const auto* settings = Find<core::ObjectiveSettings>(c, Config::ObjectiveSettings);
    if (const auto* waves = dynamic_cast<const core::WaveObjectiveSettings*>(settings)) {
        for (const auto& wave : waves->Waves) {
            for (const auto& enemy : wave.Enemies) Add(names.templates, enemy);
            Add(names.templates, wave.Boss);
        }
    }
    if (const auto* interactive = dynamic_cast<const core::InteractiveObjectiveSettings*>(settings)) {
        Add(names.templates, interactive->InteractivePrefabName);
        // Rewards and consequences are optional and must be tested before they are dereferenced.
        // In the reward map the key is the template name and the time span is ignored.
        if (interactive->CompletionRewardPrefabs) {
            for (const auto& [reward, span] : *interactive->CompletionRewardPrefabs)
                Add(names.templates, reward);
        }
        if (interactive->Consequences) {
            for (const auto& consequence : *interactive->Consequences)
                Add(names.templates, consequence.PrefabName);
        }
    }
}

}  // namespace

// The pointers must not be null. The result owns copies of the names, so it stays valid after the
// configurations are gone.
CatalogueNames CollectNames(const std::vector<const core::IPrefabConfiguration*>& configurations) {
    CatalogueNames names;
    for (const auto* c : configurations) {
        const std::string& key = c->PrefabName();
        // This key belongs to the game-wide settings rather than to an object template. Just the
        // key is left out: the settings stored under it are still read further down.
        if (key != "Game")
            Add(names.templates, key);
        AddText(names.audioClips, *c, Config::AudioName);
        AddText(names.audioClips, *c, Config::WieldAudioClipName);
        AddText(names.templates, *c, Config::ParticleName);
        AddText(names.templates, *c, Config::VisualIndicatorPrefabName);
        // These entries are taken without the money and gems filter that the chest loot gets
        // below.
        if (c->HasConfiguration(Config::LootList)) {
            for (const auto& loot : c->GetConfigurationValue<std::vector<std::string>>(Config::LootList))
                Add(names.templates, loot);
        }
        if (const auto* weapon = Find<core::WeaponSettings>(*c, Config::WeaponSettings))
            AddWeapon(names, *weapon);
        if (const auto* projectile = Find<core::ProjectileSettings>(*c, Config::ProjectileSettings)) {
            Add(names.audioClips, projectile->StrikeSound);
            Add(names.templates, projectile->ImpactParticles);
        }
        if (const auto* ammo = Find<core::AmmoSettings>(*c, Config::AmmoSettings)) {
            Add(names.templates, ammo->ProjectilePrefab);
            Add(names.templates, ammo->AmmoPrefab);
        }
        if (const auto* damagable = Find<core::DamagableSettings>(*c, Config::DamagableSettings)) {
            Add(names.audioClips, damagable->TakeDamageAudio);
            Add(names.audioClips, damagable->DestroyedAudio);
            Add(names.templates, damagable->HitParticle);
            Add(names.templates, damagable->DestroyedParticleEffect);
        }
        if (const auto* collect = Find<core::CollectableSettings>(*c, Config::CollectableSettings)) {
            Add(names.audioClips, collect->CollectSoundEffect);
            Add(names.templates, collect->CollectSpecialEffectPrefabName);
            Add(names.templates, collect->SpecialEffectPrefabName);
            Add(names.templates, collect->BonusEffectPrefabName);
        }
        if (const auto* preview = Find<core::InventoryItemSettings>(*c, Config::InventoryItemSettings))
            Add(names.templates, preview->PreviewPrefabName);
        if (const auto* chest = Find<core::ChestSettings>(*c, Config::ChestSettings)) {
            // Money and gems are credited, not created; weapons are templates.
            for (const auto& loot : chest->LootList) {
                // The test is case-sensitive and matches anywhere in the name: "150.money" is
                // passed over, while "Pistol.weapon" is added.
                if (loot.find(".money") == std::string::npos && loot.find(".gems") == std::string::npos)
                    Add(names.templates, loot);
            }
        }
        if (const auto* spawns = Find<core::SpawnSettings>(*c, Config::SpawnSettings)) {
            for (const auto& prefab : spawns->Prefabs) Add(names.templates, prefab);
        }
        if (const auto* overrides =
                Find<core::UIElementOverrideSettings>(*c, Config::UIElementOverrideConfig)) {
            for (const auto& [verb, image] : overrides->ImageCommandOverrides) Add(names.templates, image);
            for (const auto& [verb, sound] : overrides->DisplayTextSoundOverrides)
                Add(names.audioClips, sound);
            for (const auto& [verb, effect] : overrides->ParticleEffectOverrides)
                Add(names.templates, effect);
        }
        if (const auto* game = Find<core::GameSettings>(*c, Config::GameSettings)) {
            Add(names.templates, game->DefaultPlayerCharacter);
            Add(names.templates, game->ModelPlatformPrefabName);
        }
        // Called without a check, since both helpers look for their own keys.
        AddObjective(names, *c);
        AddCharacter(names, *c);
    }
    return names;
}

}  // namespace tarnwell::catalogue::testing
