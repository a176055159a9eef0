// Every kind composes from the catalogue's templates: one key per kind, each checked against its
// own configuration.

#include "actors/AnimationSyncer.h"
#include "actors/BallisticObject.h"
#include "actors/DamageableObject.h"
#include "actors/Movable.h"
#include "actors/PlayerAutoShootController.h"
#include "actors/UnitActor.h"
#include "actors/ai/AISystem.h"
#include "actors/ai/AiInputController.h"
#include "composers/CharacterComposers.h"
#include "composers/ObjectComposers.h"
#include "core/config/IPrefabConfigurationProvider.h"
#include "core/contracts/inventory/IInventory.h"
#include "core/contracts/inventory/IPlayerInventoryRepository.h"
#include "core/prefabs/AttachInjected.h"
#include "core/prefabs/Layers.h"
#include "core/saves/PlayerInventoryData.h"
#include "core/settings/CameraSettings.h"
#include "core/settings/ColliderSettings.h"
#include "core/settings/DamagableSettings.h"
#include "core/settings/PlayerControllerSettings.h"
#include "engine/anim/Animator.h"
#include "engine/assets/AssetStore.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshObstacle.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "feedback/CameraRig.h"
#include "inventory/wielded/WalletInventoryGameObject.h"
#include "inventory/world/Collectable.h"
#include "inventory/world/CollectableMoneyDropMethod.h"
#include "inventory/world/Explosive.h"
#include "inventory/world/FloorCollider.h"
#include "inventory/world/Lootable.h"
#include "tests/composers/ComposedWorld.h"

#include <cmath>
#include <functional>
#include <iterator>
#include <limits>

namespace tarnwell::composition_test {
namespace {

using core::Config;
using core::Layers;

// Builds entities from the catalogue's templates in a headless level and checks the components,
// layers, tags and settings they end up with. Two routes are used: Make asks the store for a
// finished entity, while GetPrefabInstance gives an instance on which a test then calls one
// composer itself. Where a value belongs to the catalogue, the expectation is read from the
// entity's own configuration, so retuning a template does not break the test. The last two tests
// turn to geometry: whether the drawn parts of item templates touch, and where an object lands
// when put on the floor.
int LayerOf(Layers layer) {
    return static_cast<int>(layer);
}

// ConfigOf finds the configuration by the object, not by a key, and dereferences it at once, so it
// is meant for objects that came from a catalogue template.
class EntityComposition : public ComposedWorld {
protected:
    const core::IPrefabConfiguration& ConfigOf(const engine::GameObject& object) {
        return *Scope().Resolve<core::IPrefabConfigurationProvider>()->GetConfigFor(&object);
    }
};

// Each row pairs a template key with the check for its kind. A check takes the configuration as
// its second argument and names it only when an expected value comes from there.
TEST_F(EntityComposition, EveryKindComposesFromItsTemplate) {
    using Check = std::function<void(engine::GameObject&, const core::IPrefabConfiguration&)>;
    const struct {
        const char* key;
        Check check;
    } kinds[] = {
        {"Timber.resource",
         [](engine::GameObject& o, auto&) { EXPECT_EQ(o.Layer(), LayerOf(Layers::Resource)); }},
        {"Default.money",
         [](engine::GameObject& o, auto&) {
             EXPECT_EQ(o.Layer(), LayerOf(Layers::Money));
             EXPECT_NE(o.GetComponent<inventory::CollectableMoneyDropMethod>(), nullptr);
             EXPECT_NE(o.GetComponent<inventory::WalletInventoryGameObject>(), nullptr);
         }},
        {"RDX.explosive",
         [](engine::GameObject& o, auto&) {
             EXPECT_EQ(o.Layer(), LayerOf(Layers::Damageable));
             auto* charge = o.GetComponent<inventory::RdxExplosive>();
             ASSERT_NE(charge, nullptr);
             EXPECT_FLOAT_EQ(charge->ExplosionRadius(), 3.0f);
             EXPECT_FLOAT_EQ(charge->explosionForce, 3.3f);
             EXPECT_EQ(charge->Nitrogen(), 3);
             // The expected 9.9 is the force 3.3 times the Nitrogen count of 3, so a change to
             // either template value moves this one too.
             EXPECT_FLOAT_EQ(charge->GetExplosionForce(), 9.9f);
         }},
        {"Pistol.weapon",
         [](engine::GameObject& o, auto&) {
             EXPECT_NE(o.GetComponent<engine::AudioSource>(), nullptr);
             auto* box = o.GetComponent<engine::BoxCollider>();
             ASSERT_NE(box, nullptr);
             EXPECT_TRUE(box->IsTrigger());
             // The trigger box is centred on the Aim child, so moving that child in the template
             // must move the box with it.
             EXPECT_EQ(box->Center(), o.FindChild("Aim")->GetTransform().LocalPosition());
         }},
        {"RocketMissileFire.projectile",
         [](engine::GameObject& o, auto&) {
             EXPECT_NE(o.GetComponent<engine::Rigidbody>(), nullptr);
             EXPECT_NE(o.GetComponent<engine::CapsuleCollider>(), nullptr);
             EXPECT_NE(o.GetComponent<actors::BallisticObject>(), nullptr);
         }},
        {"MetalCrate.gameObject",
         [](engine::GameObject& o, const core::IPrefabConfiguration& c) {
             EXPECT_EQ(o.Layer(), LayerOf(Layers::Damageable));
             EXPECT_EQ(o.GetComponent<engine::BoxCollider>()->Size(),
                       c.GetConfigurationValue<core::ColliderSettings>(Config::ColliderSettings).Size);
             EXPECT_NE(o.GetComponent<engine::Rigidbody>(), nullptr);
             auto* crate = o.GetComponent<actors::DamageableObject>();
             ASSERT_NE(crate, nullptr);
             EXPECT_FLOAT_EQ(
                 crate->Health(),
                 c.GetConfigurationValue<core::DamagableSettings>(Config::DamagableSettings).DamagableHealth);
             // Compares two yes-or-no answers, so it fails both when a loot list brings no
             // Lootable and when a Lootable appears without a list.
             EXPECT_EQ(o.GetComponent<inventory::Lootable>() != nullptr,
                       c.HasConfiguration(Config::LootList));
             EXPECT_NE(o.GetComponent<engine::NavMeshObstacle>(), nullptr);
         }},
        {"Alicia.objective",
         [](engine::GameObject& o, auto&) {
             ASSERT_NE(o.GetComponent<engine::BoxCollider>(), nullptr);
             EXPECT_TRUE(o.GetComponent<engine::BoxCollider>()->IsTrigger());
         }},
        {"Default.terrain",
         [](engine::GameObject& o, auto&) {
             EXPECT_EQ(o.Tag(), "Floor");
             // The tag sits on the root, but the Floor layer, the mesh collider and the
             // FloorCollider sit on the Surface child. Code that finds the floor by layer
             // therefore meets the child, not the tagged root.
             engine::GameObject& surface = *o.FindChild("Surface");
             EXPECT_EQ(surface.Layer(), LayerOf(Layers::Floor));
             EXPECT_NE(surface.GetComponent<engine::MeshCollider>(), nullptr);
             EXPECT_NE(surface.GetComponent<inventory::FloorCollider>(), nullptr);
         }},
        {"GameCamera.camera",
         [](engine::GameObject& o, const core::IPrefabConfiguration& c) {
             auto* rig = o.GetComponent<feedback::CameraRig>();
             ASSERT_NE(rig, nullptr);
             const auto& settings = c.GetConfigurationValue<core::CameraSettings>(Config::CameraSettings);
             EXPECT_FLOAT_EQ(rig->FieldOfView(), settings.FieldOfView);
             EXPECT_EQ(rig->FollowTarget(), settings.FollowTarget);
             EXPECT_EQ(rig->LookAtTarget(), settings.LookAtTarget);
             EXPECT_EQ(o.GetTransform().Position(), glm::vec3(0.0f)) << "the rig leaves the pose alone";
         }},
        {"Droid.unitActor",
         [](engine::GameObject& o, const core::IPrefabConfiguration& c) {
             EXPECT_EQ(o.Layer(), LayerOf(Layers::Enemy));
             EXPECT_EQ(o.Tag(), "Enemy");
             EXPECT_NE(o.GetComponent<engine::CapsuleCollider>(), nullptr);
             // Fatal here because the next line dereferences the animator; the plain expectations
             // around it let the remaining checks run.
             ASSERT_NE(o.GetComponent<engine::Animator>(), nullptr);
             EXPECT_NE(o.GetComponent<engine::Animator>()->Controller(), nullptr);
             EXPECT_NE(o.GetComponent<engine::NavMeshAgent>(), nullptr);
             EXPECT_NE(o.GetComponent<actors::AnimationSyncer>(), nullptr);
             EXPECT_NE(o.GetComponent<actors::AiInputController>(), nullptr);
             EXPECT_NE(o.GetComponent<actors::AISystem>(), nullptr);
             ASSERT_NE(o.GetComponent<actors::Movable>(), nullptr);
             EXPECT_NE(o.GetComponent<actors::Movable>()->MoveDriver(), nullptr);
             auto* actor = o.GetComponent<actors::UnitActor>();
             ASSERT_NE(actor, nullptr);
             EXPECT_FLOAT_EQ(
                 actor->Health(),
                 c.GetConfigurationValue<core::DamagableSettings>(Config::DamagableSettings).DamagableHealth);
             // A freshly composed enemy already counts as an active target, with no further call
             // needed.
             EXPECT_TRUE(actor->IsActiveTarget());
         }},
        {"PlayerCyberPunk.PlayerUnitActor",
         [](engine::GameObject& o, auto&) {
             EXPECT_EQ(o.Tag(), "Player");
             EXPECT_EQ(o.Layer(), LayerOf(Layers::Player));
             EXPECT_NE(o.GetComponent<engine::CharacterController>(), nullptr);
             EXPECT_NE(o.GetComponent<engine::AudioListener>(), nullptr);
             ASSERT_NE(o.GetComponent<actors::Movable>(), nullptr);
             EXPECT_NE(o.GetComponent<actors::Movable>()->MoveDriver(), nullptr);
             EXPECT_TRUE(o.GetComponent<engine::Animator>()->ApplyRootMotion());
             EXPECT_NE(o.GetComponent<actors::UnitActor>(), nullptr);
         }},
    };
    // All kinds are made in one world, at the origin, and stay there until the test ends. A fatal
    // assertion inside a check returns from that lambda only, so the remaining kinds are still
    // checked, whereas a kind that cannot be made throws out of Make and ends the test.
    for (const auto& kind : kinds) {
        SCOPED_TRACE(kind.key);
        engine::GameObject& made = Make(kind.key);
        kind.check(made, ConfigOf(made));
    }
}

// Compares an instance from GetPrefabInstance with one from Make: equal component counts show that
// composing an environment adds nothing. Only the number is compared, not the types.
TEST_F(EntityComposition, AnEnvironmentComesAsMade) {
    engine::GameObject* bare = store->GetPrefabInstance("Default.enviroment");
    ASSERT_NE(bare, nullptr);
    const size_t bareComponents = bare->ComponentCount();
    EXPECT_EQ(Make("Default.enviroment").ComponentCount(), bareComponents);
}

// Goes through the store's whole composition. Exactly one shoot controller may be present: a
// second would mean that composition added its own beside the template's, leaving it unclear which
// one carries the settings.
TEST_F(EntityComposition, AControllerTemplateComesWithItsShootControllerConfigured) {
    for (const char* key : {"AutoShoot.playerController", "EnemyShoot.playerController"}) {
        SCOPED_TRACE(key);
        engine::GameObject& controller = Make(key);
        const auto shooters = controller.GetComponents<actors::PlayerAutoShootController>();
        ASSERT_EQ(shooters.size(), 1u);
        const auto& settings =
            ConfigOf(controller)
                .GetConfigurationValue<core::PlayerControllerSettings>(Config::PlayerControllerSettings);
        EXPECT_FLOAT_EQ(shooters[0]->RotationSpeed(), settings.RotationSpeed);
        EXPECT_FLOAT_EQ(shooters[0]->AngleTreshHold(), settings.AngleTreshHold);
        EXPECT_EQ(shooters[0]->AutoShootEnabled(), settings.AutoShootEnabled);
    }
}

TEST_F(EntityComposition, AMenuModelIsAnAnimatedBodyThatCanOnlyFallAndCarriesTheSavedLoadout) {
    // The level's player first, so that the save holds an active loadout.
    engine::GameObject& player = Make("PlayerCyberPunk.PlayerUnitActor", {5, 0, 0});
    // The lookup shared with the level scope must point at this player before the save is read.
    players->player = &player;
    const auto save = Scope().Resolve<core::IPlayerInventoryRepository>()->GetPlayerInventoryData();
    const size_t equipped = save->GetActiveLoadout().Size();
    // Guards the comparison further down: with an empty loadout, a model that carried nothing
    // would match as 0 equals 0.
    ASSERT_GT(equipped, 0u);

    // Starts from GetPrefabInstance rather than Make, because the full composition would turn the
    // same template into a playable actor.
    engine::GameObject& model = *store->GetPrefabInstance("PlayerCyberPunk.PlayerUnitActor");
    core::AsAnimatedStaticUnitActor(model, Scope());
    ASSERT_NE(model.GetComponent<engine::Animator>(), nullptr);
    EXPECT_NE(model.GetComponent<engine::Animator>()->Controller(), nullptr);
    auto* body = model.GetComponent<engine::Rigidbody>();
    ASSERT_NE(body, nullptr);
    // 122 is 112 + 10: 16 + 32 + 64 freezes all three rotations and 2 + 8 freezes position X and
    // Z. The missing 4 is position Y, which leaves the body free to move only vertically, and
    // gravity pulls it down.
    EXPECT_EQ(body->Constraints(), 122);
    EXPECT_TRUE(body->UseGravity());
    EXPECT_FALSE(body->IsKinematic());
    EXPECT_NE(model.GetComponent<engine::CapsuleCollider>(), nullptr);
    EXPECT_EQ(model.GetComponent<actors::UnitActor>(), nullptr) << "a model, not an actor";
    auto* inventory = model.GetComponent<core::IInventory>();
    ASSERT_NE(inventory, nullptr);
    size_t held = 0;
    // Counts only filled slots, since an inventory may have more slots than the loadout has items.
    for (const auto& slot : inventory->InventorySlots()) held += slot->IsEmpty() ? 0 : 1;
    EXPECT_EQ(held, equipped);

    engine::GameObject* bare = store->GetPrefabInstance("Default.enviroment");
    // An environment template does not have the configuration this composer needs, so the call
    // must throw rather than leave a half-built model unnoticed.
    EXPECT_THROW(core::AsAnimatedStaticUnitActor(*bare, Scope()), core::ConfigurationError);
}

// Calls the composer directly on an instance, where the earlier controller test goes through Make,
// so a failure here alone points at the composer and not at the store.
TEST_F(EntityComposition, APlayerControllerConfiguresItsShootController) {
    engine::GameObject& controller = *store->GetPrefabInstance("AutoShoot.playerController");
    // The template carries its shoot controller; composition configures that one.
    core::AsPlayerController(controller, Scope());
    ASSERT_EQ(controller.GetComponents<actors::PlayerAutoShootController>().size(), 1u);
    auto& shooter = *controller.GetComponent<actors::PlayerAutoShootController>();
    const auto& settings =
        ConfigOf(controller)
            .GetConfigurationValue<core::PlayerControllerSettings>(Config::PlayerControllerSettings);
    EXPECT_FLOAT_EQ(shooter.RotationSpeed(), settings.RotationSpeed);
    EXPECT_FLOAT_EQ(shooter.AngleTreshHold(), settings.AngleTreshHold);
}

// The search covers the whole hierarchy, and the parent check then shows that the controller is on
// an object directly below the droid, not on the droid itself.
TEST_F(EntityComposition, AnArmedEnemyCarriesItsControllerUnderIt) {
    engine::GameObject& droid = Make("Droid.unitActor");
    const auto shooters = droid.GetComponentsInChildren<actors::PlayerAutoShootController>();
    ASSERT_EQ(shooters.size(), 1u);
    EXPECT_EQ(shooters[0]->Owner().Parent(), &droid);
    EXPECT_TRUE(shooters[0]->AutoShootEnabled());
}

// The last argument of Make asks for the collectable form. The pistol then sits on the Player
// layer instead of keeping a layer of its own, and that is what the collision check at the end
// relies on.
TEST_F(EntityComposition, ALyingPickupIsAFallingBodyThatDoesNotHitOtherPickups) {
    engine::GameObject& pistol = Make("Pistol.weapon", {0, 2, 0}, true);
    EXPECT_EQ(pistol.Layer(), LayerOf(Layers::Player));
    EXPECT_NE(pistol.GetComponent<inventory::Collectable>(), nullptr);
    // A weapon also has a trigger box, as the table of kinds checks, so the last box in the list
    // is taken as the solid one that rests on the ground.
    auto* box = pistol.GetComponents<engine::BoxCollider>().back();
    EXPECT_FALSE(box->IsTrigger());
    EXPECT_GT(box->Size().x, 0.5f);  // the mesh's own size, scaled with the object
    auto* body = pistol.GetComponent<engine::Rigidbody>();
    ASSERT_NE(body, nullptr);
    EXPECT_FALSE(body->IsKinematic());
    // 112 is 16 + 32 + 64: all rotations are frozen and no position is, so the pickup can fall and
    // be pushed but does not tip over.
    EXPECT_EQ(body->Constraints(), 112);
    // Ignoring the layer against itself keeps pickups from hitting each other. The composed player
    // is on this layer too, so the same rule covers a pickup and the player's body.
    EXPECT_TRUE(physics->GetIgnoreLayerCollision(LayerOf(Layers::Player), LayerOf(Layers::Player)));
}

// The environment template has no rigid body settings, which AsProjectile requires. The test pins
// three results: the exception, the log line naming the key, and the Rigidbody that stays on the
// object because a failed composer does not undo its earlier steps.
TEST_F(EntityComposition, AComposerWithoutItsRequiredKeyFailsWithTheKeyNamed) {
    engine::GameObject* bare = store->GetPrefabInstance("Default.enviroment");
    ASSERT_NE(bare, nullptr);
    EXPECT_THROW(core::AsProjectile(*bare, Scope()), core::ConfigurationError);
    EXPECT_TRUE(log.ContainsPart("Failed to return configuration for: RidgidBodySettings"));
    EXPECT_NE(bare->GetComponent<engine::Rigidbody>(), nullptr);  // the step done stays done
}

TEST_F(EntityComposition, ThePartsOfEveryItemTemplateMeet) {
    // A barrel or a handle drawn apart from its body: every drawn part touches the others, so
    // the parts make one piece.
    auto& assets = *world.FindModule<engine::AssetStore>();
    // Counts the templates visited, so that a wrong folder name or an empty store cannot let the
    // test pass without looking at anything.
    int checked = 0;
    for (const char* folder :
         {"Prefabs/Weapons/", "Prefabs/Ammo/", "Prefabs/Explosives/", "Prefabs/Resources/",
          "Prefabs/Pickups/", "Prefabs/Chests/", "Prefabs/Money/"}) {
        for (const auto& asset : assets.LoadAllTemplates(folder)) {
            SCOPED_TRACE(asset->key);
            // Instantiates the plan directly, without composers, so only what the template itself
            // draws is measured.
            engine::GameObject& made = world.Instantiate(asset->plan);
            std::vector<engine::Bounds> parts;
            std::vector<std::string> names;
            for (const auto* renderer : made.GetComponentsInChildren<engine::MeshRenderer>(true)) {
                // World bounds put all parts in one space, whatever their own offsets and scales.
                parts.push_back(renderer->WorldBounds());
                names.push_back(renderer->Owner().Name());
            }
            // Joined by touching boxes, one at a time from the first part.
            std::vector<bool> joined(parts.size(), false);
            // A template with no drawn parts has no first element to mark; it passes and still
            // counts as checked.
            if (!parts.empty())
                joined[0] = true;
            // Repeats until a full pass joins nothing, because a part may touch only one that is
            // joined later in the same pass. Say part 1 touches only part 2, and part 2 touches
            // part 0: the first pass joins 2, the second joins 1, and the third changes nothing
            // and ends the loop.
            for (bool grew = true; grew;) {
                grew = false;
                for (size_t i = 0; i < parts.size(); ++i) {
                    // The test on joined[i] skips parts already joined and leaves the inner loop
                    // as soon as this one is.
                    for (size_t j = 0; j < parts.size() && !joined[i]; ++j) {
                        // Two boxes touch when, on all three axes, neither begins beyond the
                        // other's end by more than this margin. A gap of 0.00005 from rounding
                        // still counts as contact, while a gap of 0.001 does not.
                        constexpr float kTouch = 1e-4f;
                        if (joined[j] &&
                            glm::all(glm::lessThanEqual(parts[i].Min(), parts[j].Max() + kTouch)) &&
                            glm::all(glm::lessThanEqual(parts[j].Min(), parts[i].Max() + kTouch)))
                            joined[i] = grew = true;
                    }
                }
            }
            for (size_t i = 0; i < parts.size(); ++i) EXPECT_TRUE(joined[i]) << names[i] << " stands apart";
            // Removed before the next template, so that instances do not pile up in the world.
            world.Destroy(made);
            ++checked;
        }
    }
    EXPECT_GT(checked, 50);
}

// Each case has its own column, 10 units apart along x, so a crate meets only its own tile. In
// case 1 the tile is at height 2 and the crate starts at 5, so it must end at 2; in the last case
// there is no tile and the crate must stay at 5.
TEST_F(EntityComposition, OnFloorPutsAnObjectOnTheSurfaceBelowIt) {
    // Floor tiles at three heights, each tile's top at its own height.
    struct Case {
        float floor;  // none below when NaN
        float expected;
    };
    const float none = std::numeric_limits<float>::quiet_NaN();
    const Case cases[] = {{0.0f, 0.0f}, {2.0f, 2.0f}, {-1.5f, -1.5f}, {none, 5.0f}};
    for (size_t i = 0; i < std::size(cases); ++i) {
        // NaN never equals anything, itself included, so the case without a floor has to be told
        // apart with isnan.
        if (!std::isnan(cases[i].floor))
            Make("Default.terrain", {10.0f * static_cast<float>(i), cases[i].floor, 0.0f});
    }
    // The world takes one step with the tiles in place before any crate looks for a surface.
    world.Step(kStep);
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(i);
        // An instance from GetPrefabInstance, so the call to OnFloor below is the placement under
        // test.
        engine::GameObject& crate = *store->GetPrefabInstance(
            "MetalCrate.gameObject", {10.0f * static_cast<float>(i), 5, 0}, {1, 0, 0, 0});
        core::OnFloor(crate);
        EXPECT_NEAR(crate.GetTransform().Position().y, cases[i].expected, 1e-3f);
        // Compared exactly, unlike the height: OnFloor may change y but must leave x as it was.
        EXPECT_EQ(crate.GetTransform().Position().x, 10.0f * static_cast<float>(i));
    }
}

}  // namespace
}  // namespace tarnwell::composition_test
