// The bases every non-player character inherits, and the two shooting controllers.

#include "catalogue/CatalogueTable.h"
#include "catalogue/CharacterValues.h"
#include "catalogue/Values.h"

#include "core/saves/SlotData.h"
#include "core/saves/WeaponInventoryItemMetaData.h"
#include "core/settings/AgentSettings.h"
#include "core/settings/DamagableSettings.h"
#include "core/settings/DialogSetting.h"
#include "core/settings/MovementSettings.h"
#include "core/settings/PlayerControllerSettings.h"
#include "core/settings/SphereColliderSettings.h"

#include <array>

namespace tarnwell::catalogue {
namespace {

// Sets the name alone and leaves the other fields at their defaults. Callers that need a trigger,
// sound or dialogs add them to the result.
core::AnimationSetting Clip(const char* name) {
    core::AnimationSetting setting;
    setting.AnimationName = name;
    return setting;
}

}  // namespace

// The walk and run constants return as keys of the movement overrides in CommonEnemyUnitActor.
// Changing a slot here without its key there would leave that override pointing at a slot name no
// longer in use.
core::DefaultActorAnimationSettings HumanoidSlots() {
    core::DefaultActorAnimationSettings slots;
    slots.Idle = kHumanIdle;
    slots.Walk = kHumanWalk;
    slots.Run = kHumanRun;
    slots.Aim = kHumanAim;
    slots.Shoot = kHumanShoot;
    slots.Gesture = kHumanoidGesture;
    return slots;
}

// Turns a flat table into settings where each item has a list holding one clip. Items that need
// several clips, such as the sword in CommonUseClips, are added by the caller afterwards.
core::WieldedItemSettings WieldedItems(std::span<const ItemClip> rows) {
    core::WieldedItemSettings settings;
    settings.EnableWieldAnimation = true;
    settings.AvatarMask = kUpperBodyAvatar;
    for (const ItemClip& row : rows) {
        core::AnimationSetting clip;
        clip.AnimationName = row.clip;
        // Assignment replaces the whole list, so if an item appears in two rows the later one
        // wins; the clips do not add up.
        settings.AnimationOverride[row.item] = {clip};
    }
    return settings;
}

// Gives the sword its five attacks in this order, all under the trigger "Attack". WieldedItems
// sets no trigger, which is one reason these cannot be rows of the use table.
std::vector<core::AnimationSetting> SwordAttacks() {
    std::vector<core::AnimationSetting> attacks;
    for (const char* clip : {"FireAxeAttackOver.AnimationClip", "FireAxeAttackCombo.AnimationClip",
                             "FireAxeAttackSide.AnimationClip", "FireAxeJumpAttack.AnimationClip",
                             "FireAxeSpinAttack.AnimationClip"}) {
        core::AnimationSetting attack;
        attack.AnimationName = clip;
        attack.AnimationTrigger = "Attack";
        attacks.push_back(std::move(attack));
    }
    return attacks;
}

// Splits each row into two maps under the same item name. As one loop fills both, an item that has
// a position also has a rotation, and a repeated item takes both from its last row.
void AddHoldPlacement(Configuration& c, std::span<const HoldPlacement> rows) {
    std::map<std::string, glm::vec3> positions;
    std::map<std::string, glm::vec3> rotations;
    for (const HoldPlacement& row : rows) {
        positions[row.item] = row.position;
        rotations[row.item] = row.rotation;
    }
    c.Add(Config::SpawnPosition, std::move(positions)).Add(Config::SpawnRotation, std::move(rotations));
}

// Makes an inventory of exactly one slot: the item, loaded with a single ordnance entry and its
// count. CommonEnemyUnitActor passes "MeleePunch.weapon", an empty ordnance name and 2000.
core::InventoryEquipSettings OneSlot(const std::string& item, const std::string& ordnance,
                                     std::int32_t count) {
    core::InventoryEquipSettings inventory;
    std::vector<std::shared_ptr<core::IInventoryItemMetadata>> loaded = {
        std::make_shared<core::WeaponInventoryItemMetaData>(ordnance, count)};
    inventory.Slots.push_back(std::make_shared<core::SlotData>(item, std::move(loaded)));
    return inventory;
}

// Fills the gesture map by mood. Three moods share the transition clips, and the three idle moods
// share one clip, but only IdleNeutral carries the spoken lines. The variant adds up to two more
// entries, ByStanding and Attacking, each with an empty clip name; when its flag is off, the key
// is missing altogether.
core::AnimationGestureSettings CharacterGestures(const SpeechLines& lines, GestureVariant variant) {
    const auto idle = [] {
        core::AnimationSetting setting = Clip(kHumanIdle);
        setting.SoundEffect = "";
        return setting;
    };
    // The parentheses ask for three copies of the one clip, so each of the three moods below gets
    // a list of three equal entries.
    const std::vector<core::AnimationSetting> transitions(3, Clip("HumanoidIdleTransition.AnimationClip"));
    // A separate copy of the idle setting, so the dialogs added to it do not reach Idle or
    // IdleReceptive. The map stores a copy too, so the lines must be in place before the
    // assignment at the end.
    core::AnimationSetting neutral = idle();
    for (const char* line : lines) neutral.Dialogs.push_back(core::DialogSetting{line, {}});

    core::AnimationGestureSettings gestures;
    gestures.AvatarMask = kUpperBodyAvatar;
    auto& map = gestures.AnimationOverride;
    if (variant.byStandingFirst)
        map["ByStanding"] = {Clip("")};
    map["Unsuspecting"] = transitions;
    map["Raging"] = transitions;
    map["Alert"] = transitions;
    if (variant.attacking)
        map["Attacking"] = {Clip("")};
    map["Idle"] = {idle()};
    map["IdleReceptive"] = {idle()};
    map["IdleNeutral"] = {neutral};
    return gestures;
}

namespace {

// The wield and use clips of every character; the use table adds the blade's five attacks, and
// the enemies add the slow rifle to both.
constexpr std::array<ItemClip, 15> kWieldClips = {{
    {.item = "Default.weapon", .clip = "ResourceHold.AnimationClip"},
    {.item = "Nitrogen.resource", .clip = "ResourceHold.AnimationClip"},
    {.item = "Rifle.weapon", .clip = "HumanoidRifleAimIdle.AnimationClip"},
    {.item = "ProtonCannon.weapon", .clip = "HumanoidRifleAimIdle.AnimationClip"},
    {.item = "Pistol.weapon", .clip = "HumanoidPistolAim.AnimationClip"},
    {.item = "BigHealthPack.resource", .clip = kHumanAim},
    {.item = "Default.resource", .clip = "ResourceHold.AnimationClip"},
    {.item = "SmallHealthPack.resource", .clip = kHumanIdle},
    {.item = "RDX.explosive", .clip = kHumanAim},
    {.item = "RPG.weapon", .clip = "HumanoidRifleAimIdle.AnimationClip"},
    {.item = "GrenadeLauncher.weapon", .clip = "HumanoidRifleAimIdle.AnimationClip"},
    {.item = "Sniper.weapon", .clip = "HumanoidRifleAimIdle.AnimationClip"},
    {.item = "Shotgun.weapon", .clip = "HumanoidRifleAimIdle.AnimationClip"},
    {.item = "MeleePunch.weapon", .clip = "HumanoidMeleeIdle.AnimationClip"},
    {.item = "Sword.weapon", .clip = "HumanoidMeleeIdle.AnimationClip"},
}};

// Differs from the wield table in two shared items: Default.weapon aims like a rifle instead of
// being held like a resource, and MeleePunch.weapon plays the punch itself. The sword has no row
// here because a row can carry only one clip.
constexpr std::array<ItemClip, 14> kUseClips = {{
    {.item = "Nitrogen.resource", .clip = "ResourceHold.AnimationClip"},
    {.item = "Rifle.weapon", .clip = "HumanoidRifleAimIdle.AnimationClip"},
    {.item = "ProtonCannon.weapon", .clip = "HumanoidRifleAimIdle.AnimationClip"},
    {.item = "Pistol.weapon", .clip = "HumanoidPistolAim.AnimationClip"},
    {.item = "BigHealthPack.resource", .clip = kHumanAim},
    {.item = "Default.resource", .clip = "ResourceHold.AnimationClip"},
    {.item = "Default.weapon", .clip = "HumanoidRifleAimIdle.AnimationClip"},
    {.item = "SmallHealthPack.resource", .clip = kHumanIdle},
    {.item = "RDX.explosive", .clip = kHumanAim},
    {.item = "RPG.weapon", .clip = "HumanoidRifleAimIdle.AnimationClip"},
    {.item = "GrenadeLauncher.weapon", .clip = "HumanoidRifleAimIdle.AnimationClip"},
    {.item = "Sniper.weapon", .clip = "HumanoidRifleAimIdle.AnimationClip"},
    {.item = "Shotgun.weapon", .clip = "HumanoidRifleAimIdle.AnimationClip"},
    {.item = "MeleePunch.weapon", .clip = "meleepunch.AnimationClip"},
}};

// Used for enemies only, so the slow rifle is an ordinary row here instead of being added later.
// Items such as the RPG have a wield clip but no idle entry.
constexpr std::array<ItemClip, 6> kEnemyIdleClips = {{
    {.item = "Default.weapon", .clip = kHumanIdle},
    {.item = "Sword.weapon", .clip = "HumanoidMeleeIdle.AnimationClip"},
    {.item = "Rifle.weapon", .clip = "HumanoidRifleAimIdle.AnimationClip"},
    {.item = "SlowRifle.weapon", .clip = "HumanoidRifleAimIdle.AnimationClip"},
    {.item = "Shotgun.weapon", .clip = "HumanoidRifleAimIdle.AnimationClip"},
    {.item = "Pistol.weapon", .clip = "HumanoidPistolAim.AnimationClip"},
}};

// Rifle, SlowRifle and Shotgun share one placement, and RPG, GrenadeLauncher, Sniper and both
// energy weapons another, so changing one of those constants moves the whole group.
// MeleePunch.weapon, which the enemy base equips, has no row.
constexpr std::array<HoldPlacement, 13> kEnemyHold = {{
    {.item = "Default.weapon", .position = {0.119f, 0.008f, -0.221f}, .rotation = {-65, 195, -95}},
    {.item = "Sword.weapon",
     .position = {0.0128f, -0.0007f, -0.0236f},
     .rotation = {-153.074f, -91.28f, 79.953f}},
    {.item = "Pistol.weapon",
     .position = {0.0128f, 0.0048f, -0.0016f},
     .rotation = {-19.352f, 70.972f, -95.23701f}},
    {.item = "Rifle.weapon", .position = kRifleHold, .rotation = kRifleTurn},
    {.item = "SlowRifle.weapon", .position = kRifleHold, .rotation = kRifleTurn},
    {.item = "RPG.weapon", .position = kHeavyHold, .rotation = kHeavyTurn},
    {.item = "Shotgun.weapon", .position = kRifleHold, .rotation = kRifleTurn},
    {.item = "GrenadeLauncher.weapon", .position = kHeavyHold, .rotation = kHeavyTurn},
    {.item = "Sniper.weapon", .position = kHeavyHold, .rotation = kHeavyTurn},
    {.item = "Energy.weapon", .position = kHeavyHold, .rotation = kHeavyTurn},
    {.item = "Metal.resource", .position = {7.9f, 8.9f, 4.337055f}, .rotation = {149.182f, 102.69f, -10.6f}},
    {.item = "SmallHealthPack.resource", .position = {-0.03f, 0.1f, 0.05f}, .rotation = {-65, 195, -95}},
    {.item = "EnergyTwo.weapon", .position = kHeavyHold, .rotation = kHeavyTurn},
}};

// The lines for the enemy base; CharacterGestures attaches them to the IdleNeutral mood alone.
constexpr SpeechLines kPasserByLines = {
    "Not now, I'm busy.",          "Keep moving, nothing to see here.",
    "Nice gear. Looks expensive.", "Party on level nine tonight, you in?",
    "Wait... is that really you?", "Kane said you'd be coming.",
};

// Only the target path varies between callers. Both paths end at Spine_03, but the common base
// starts at "Character/Root" and the enemy base at "Root", so a path has to suit the hierarchy of
// the model it is used with.
core::DamagableSettings EnemyDamagable(std::string defaultTarget) {
    core::DamagableSettings damagable;
    damagable.TakeDamageAudio = "bullet_impact_body_flesh_08.AudioClip";
    damagable.DamagableHealth = 100;
    damagable.HitParticle = "FX_HitBlue.Particles";
    damagable.DefaultTarget = std::move(defaultTarget);
    return damagable;
}

// The two controllers differ only in key, layers and the auto-shoot flag; the rotation speed and
// angle threshold set here apply to both.
ConfigurationPtr MakeShootController(const char* key, std::vector<std::int32_t> layers, bool autoShoot) {
    core::PlayerControllerSettings controller;
    controller.RotationSpeed = 10;
    controller.AngleTreshHold = 110;
    controller.Layers = std::move(layers);
    controller.AutoShootEnabled = autoShoot;
    auto c = MakeConfiguration(key);
    c->Add(Config::PlayerControllerSettings, controller);
    return c;
}

}  // namespace

// Dividing by the height brings models of different sizes to the same size in the picture: height
// 1 is scaled by 1.7, height 2 by 0.85. The height must therefore not be zero.
core::SnapShotSettings CharacterSnapshot(float modelHeight) {
    // The orthographic picture is two units high: hips (0.9) to the top of the head (1.9) of a
    // model of height one fill 1.7 of them, the hips just above the bottom edge (-1 - 0.9 * 1.7).
    constexpr float kFill = 1.7f;
    // Places the hips at -2.51 + 0.9 * 1.7 = -0.98, just inside the bottom edge at -1. If kFill
    // changes, this value has to be worked out again.
    constexpr float kFeet = -2.51f;
    return Snapshot({128, 128}, {0.5f, 0.5f}, 100, {0, kFeet, 10}, vec3(kFill / modelHeight), {0, 180, 0});
}

// Builds new settings on each call, so a caller can add entries to its own result without changing
// another character's.
core::WieldedItemSettings CommonWieldClips() {
    return WieldedItems(kWieldClips);
}

core::WieldedItemSettings CommonUseClips() {
    auto use = WieldedItems(kUseClips);
    // Inserts a new key, as the use table has no sword row. If one were added there, this
    // assignment would replace it.
    use.AnimationOverride["Sword.weapon"] = SwordAttacks();
    return use;
}

// The base for characters, returned still open so that callers can add to it or set entries again.
// The Radius entry (10) and the radius of the trigger sphere (1) are separate values; changing one
// leaves the other as it was.
ConfigurationPtr CommonUnitActor(std::string key) {
    auto c = MakeConfiguration(std::move(key));
    core::SphereColliderSettings sphere;
    sphere.ColliderRadius = 1;
    sphere.IsTrigger = true;
    c->Add(Config::Radius, 10.0f)
        .Add(Config::LayerMask, std::int32_t{10})
        .Add(Config::AnimatorControllerName, "Animator.Animator")
        .Add(Config::AnimatorAvatarName, "EnemyUnitActorAvatar.Avatar")
        .Add(Config::DestroyDeathDelay, 3.0f)
        .Add(Config::DamagableSettings, EnemyDamagable("Character/Root/Hips/Spine_01/Spine_02/Spine_03"))
        .Add(Config::DefaultActorAnimationSettings, HumanoidSlots())
        .Add(Config::SphereColliderSettings, sphere)
        .Add(Config::RidgidBodySettings, Body(100, 0, 0.5f, true, false, 116))
        .Add(Config::SpawnTransformPath, kRightHandPath)
        .Add(Config::SnapShotSettings, CharacterSnapshot());
    return c;
}

// Starts from CommonUnitActor and lays the enemy values over it. What is not set again here, such
// as the trigger sphere, the rigid body and the snapshot, comes from that base, so a change there
// reaches enemies too.
ConfigurationPtr CommonEnemyUnitActor(std::string key) {
    auto c = CommonUnitActor(std::move(key));
    // The distances are graded: RageRadius 3, DefaultAttackRange 5, AlertRadius 7. The animation
    // speeds are set apart from the movement speeds (run 1.5 against 1.2, walk 0.4 against 0.8),
    // so tuning one does not adjust the other.
    core::AgentSettings agent;
    agent.Speed = 1;
    agent.TurnSpeed = 1;
    agent.StoppingDistance = 0.18f;
    agent.RunSpeed = 1.2f;
    agent.WalkSpeed = 0.8f;
    agent.AlertRadius = 7;
    agent.RageRadius = 3;
    agent.DefaultAttackRange = 5;
    agent.InjuryRetreatThreshold = 20;
    agent.AnimationRunSpeed = 1.5f;
    agent.AnimationWalkSpeed = 0.4f;
    agent.AgentRadius = 1;
    agent.ReactionTime = 1;
    agent.BaseOffset = -0.1f;
    agent.InteractionRadius = 3;
    agent.NeutralInteractionRadius = 4;
    core::MovementSettings movement;
    movement.AnimationOverride = {{kHumanWalk, "HumanoidWalk.AnimationClip"},
                                  {kHumanRun, "HumanoidRun.AnimationClip"}};
    movement.EnableWieldAnimation = true;
    movement.FootstepTerrainSoundOverrides = {{"Default", "footstep_dirt_walk_run_03.AudioClip"}};
    // Both tables are this function's own copies, so the slow rifle added to them stays out of the
    // common clips that other characters get.
    auto wield = CommonWieldClips();
    wield.AnimationOverride["SlowRifle.weapon"] = {Clip("HumanoidRifleAimIdle.AnimationClip")};
    auto use = CommonUseClips();
    use.AnimationOverride["SlowRifle.weapon"] = {Clip("HumanoidRifleAimIdle.AnimationClip")};

    // DamagableSettings and AnimatorAvatarName were already added by CommonUnitActor. Adding them
    // again relies on the later value taking the place of the earlier one, so these calls must
    // come after the base is built.
    c->Add(Config::DamagableSettings, EnemyDamagable("Root/Hips/Spine_01/Spine_02/Spine_03"))
        .Add(Config::AnimatorAvatarName, "ScifiUnitActorAvatar.Avatar")
        .Add(Config::InventoryEquipSettings, OneSlot("MeleePunch.weapon", "", 2000))
        .Add(Config::ColliderSettings, Capsule({0, 1, 0}, 0.26f, 1.9f))
        .Add(Config::AgentSettings, agent)
        .Add(Config::MovementSettings, movement)
        .Add(Config::WieldedItemSettings, wield)
        .Add(Config::WieldedItemTriggerSettings, use)
        .Add(Config::WieldedItemIdleSettings, WieldedItems(kEnemyIdleClips));
    AddHoldPlacement(*c, kEnemyHold);
    c->Add(Config::AnimationGestureSettings, CharacterGestures(kPasserByLines));
    return c;
}

void AddCharacterDefaults(CatalogueTable& table) {
    // Layers: Damageable 17, Enemy 16; Player 19.
    table.emplace("AutoShootConfig", [](engine::Container&) {
        // The last argument alone sets AutoShootEnabled, whatever the class is called:
        // AutoShootConfig passes false and EnemyShootConfig passes true.
        return MakeShootController("AutoShoot.playerController", {17, 16}, false);
    });
    table.emplace("EnemyShootConfig", [](engine::Container&) {
        return MakeShootController("EnemyShoot.playerController", {19}, true);
    });
}

}  // namespace tarnwell::catalogue
