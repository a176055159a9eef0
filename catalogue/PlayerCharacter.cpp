// The player character "PlayerCyberPunk.PlayerUnitActor". It stands on no character base: it holds
// exactly these values.

#include "catalogue/CatalogueTable.h"
#include "catalogue/CharacterValues.h"
#include "catalogue/Values.h"

#include "core/settings/CharacterControllerSettings.h"
#include "core/settings/DamagableSettings.h"
#include "core/settings/MovementSettings.h"

#include <array>

namespace tarnwell::catalogue {
namespace {

// Pairs a wielded item with the clip played while standing idle. The rifle, the proton cannon and
// the shotgun share one clip. Items such as the sniper have a placement in kHold but no row here,
// so the two tables are not parallel and must not be matched by index.
constexpr std::array<ItemClip, 6> kIdleClips = {{
    {.item = "Default.weapon", .clip = kHumanIdle},
    {.item = "Sword.weapon", .clip = "HumanoidMeleeIdle.AnimationClip"},
    {.item = "Rifle.weapon", .clip = "HumanoidRifleIdleLook.AnimationClip"},
    {.item = "ProtonCannon.weapon", .clip = "HumanoidRifleIdleLook.AnimationClip"},
    {.item = "Shotgun.weapon", .clip = "HumanoidRifleIdleLook.AnimationClip"},
    {.item = "Pistol.weapon", .clip = "HumanoidPistolAim.AnimationClip"},
}};

// Where each item sits in the hand and how it is turned. Three items share the rifle placement and
// five the heavy one, so changing either constant moves all of its items at once. Items with a
// grip of their own, like the sword and the pistol, carry literal values. The small health pack is
// listed too, although it is no weapon, because it can be used from the inventory.
constexpr std::array<HoldPlacement, 13> kHold = {{
    {.item = "Default.weapon", .position = {0.119f, 0.008f, -0.221f}, .rotation = {-65, 195, -95}},
    {.item = "Sword.weapon", .position = {0.0107f, 0.0016f, -0.0046f}, .rotation = {-99.96f, 0, 0}},
    {.item = "Pistol.weapon",
     .position = {0.0128f, 0.0048f, -0.0016f},
     .rotation = {-19.352f, 70.972f, -95.23701f}},
    {.item = "Rifle.weapon", .position = kRifleHold, .rotation = kRifleTurn},
    {.item = "ProtonCannon.weapon", .position = kRifleHold, .rotation = kRifleTurn},
    {.item = "RPG.weapon", .position = kHeavyHold, .rotation = kHeavyTurn},
    {.item = "Shotgun.weapon", .position = kRifleHold, .rotation = kRifleTurn},
    {.item = "GrenadeLauncher.weapon", .position = kHeavyHold, .rotation = kHeavyTurn},
    {.item = "Sniper.weapon", .position = kHeavyHold, .rotation = kHeavyTurn},
    {.item = "Energy.weapon", .position = kHeavyHold, .rotation = kHeavyTurn},
    {.item = "Metal.resource", .position = {7.9f, 8.9f, 4.337055f}, .rotation = {149.182f, 102.69f, -10.6f}},
    {.item = "SmallHealthPack.resource", .position = {-0.03f, 0.1f, 0.05f}, .rotation = {-65, 195, -95}},
    {.item = "EnergyTwo.weapon", .position = kHeavyHold, .rotation = kHeavyTurn},
}};

// Fills one list, under "Unsuspecting", with five gestures in the order written. All of them play
// on the upper body mask and have an empty sound effect.
core::AnimationGestureSettings PlayerGestures() {
    core::AnimationGestureSettings gestures;
    gestures.AvatarMask = kUpperBodyAvatar;
    // Indexing creates the list if it is not there yet, and the reference lets the loop append
    // without looking it up again.
    auto& unsuspecting = gestures.AnimationOverride["Unsuspecting"];
    for (const char* clip : {"HumanoidRaiseRightArm.AnimationClip", "humanoid_victory.AnimationClip",
                             "HumanoidPointLeftHand.AnimationClip", "HumanoidLookBehind.AnimationClip",
                             "HumanoidIdleKickLegs.AnimationClip"}) {
        core::AnimationSetting gesture;
        gesture.AnimationName = clip;
        gesture.SoundEffect = "";
        unsuspecting.push_back(std::move(gesture));
    }
    return gestures;
}

// Prepares the nested records first and then adds them along with the plain values. With no base
// underneath, a value removed here is not replaced by a shared one; its key is simply missing.
ConfigurationPtr MakePlayer() {
    core::DamagableSettings damagable;
    damagable.TakeDamageAudio = "bullet_impact_body_thump_07.AudioClip";
    // Health and shield are separate amounts: 15 of health besides 30 of shield.
    damagable.DamagableHealth = 15;
    damagable.HitParticle = "FX_HitRed.Particles";
    damagable.Shield = 30;
    core::MovementSettings movement;
    // Keyed by the clip to be replaced: the common human run gives way to one with a steady right
    // hand, for this character only.
    movement.AnimationOverride = {{kHumanRun, "HumanoidRunStableRightHand.AnimationClip"}};
    movement.EnableWieldAnimation = true;
    movement.FootstepTerrainSoundOverrides = {{"Default", "footstep_concrete_run_15.AudioClip"}};
    // Three controller values are set; the rest keep the defaults of CharacterControllerSettings.
    core::CharacterControllerSettings controller;
    controller.CharControllerSlopeLimit = 45;
    controller.CharControllerSkinWidth = 0.003f;
    controller.CharControllerMinMoveDistance = 0.001f;

    auto c = MakeConfiguration("PlayerCyberPunk.PlayerUnitActor");
    // The single equipment slot names "Sword.weapon", which must keep its rows in kIdleClips and
    // kHold for the sword to have an idle clip and a grip.
    c->Add(Config::DropAnimationName, "Drop")
        .Add(Config::DropAnimationDelay, 2.3f)
        .Add(Config::DestroyDeathDelay, -1.0f)
        .Add(Config::InventoryEquipSettings, OneSlot("Sword.weapon", "", -1))
        .Add(Config::SnapShotSettings, CharacterSnapshot(0.95f))
        .Add(Config::DefaultActorAnimationSettings, HumanoidSlots())
        .Add(Config::ColliderSettings, Capsule({0, 0.93f, 0}, 0.25f, 1.75f))
        .Add(Config::RidgidBodySettings, Body(3, 0, 0.5f, true, false, 116))
        .Add(Config::Speed, 1.0f)
        .Add(Config::TurnSpeed, 200.0f)
        .Add(Config::DamagableSettings, damagable)
        .Add(Config::AnimatorControllerName, "Animator.Animator")
        .Add(Config::AnimatorAvatarName, "ScifiUnitActorAvatar.Avatar")
        .Add(Config::MovementSettings, movement)
        .Add(Config::WieldedItemSettings, CommonWieldClips())
        .Add(Config::WieldedItemTriggerSettings, CommonUseClips())
        .Add(Config::WieldedItemIdleSettings, WieldedItems(kIdleClips));
    // This helper works on the configuration itself and is not one of its methods, so the chain of
    // Add calls stops here and starts again below.
    AddHoldPlacement(*c, kHold);
    c->Add(Config::SpawnTransformPath, kRightHandPath)
        .Add(Config::CharacterControllerSettings, controller)
        .Add(Config::AnimationGestureSettings, PlayerGestures());
    return c;
}

}  // namespace

// The entry captures nothing and ignores the container. Each call runs MakePlayer again.
void AddPlayerCharacter(CatalogueTable& table) {
    table.emplace("PlayerCyberPunkConfig", [](engine::Container&) { return MakePlayer(); });
}

}  // namespace tarnwell::catalogue
