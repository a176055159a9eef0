/*
 * Builds a small physics scene for each test and records what the objects in it report. SetUp
 * loads the catalogue and subscribes to the bus before a test creates anything, so the first
 * contact is already heard. A test then places targets, projectiles or wielders with the helpers,
 * runs Steps so that physics produces the contacts, and reads the outcome from the journal, Count
 * or Last. Bus events go to both journal and heard, while loot calls go to the journal alone, so
 * the two lists need not line up by index.
 */
#pragma once
// The test world with Bullet physics, the event bus and a small catalogue of our own combat
// templates: a capsule trooper with hit zones, the player, a bolt, an axe and a crate. Every
// event and loot call lands in one journal, in the order they happened.

#include "actors/BallisticObject.h"
#include "actors/DamageableObject.h"
#include "actors/UnitActor.h"
#include "core/config/PrefabConfigurationProvider.h"
#include "core/contracts/inventory/ILootable.h"
#include "core/events/IEventManager.h"
#include "core/settings/DamagableSettings.h"
#include "core/settings/ProjectileSettings.h"
#include "core/settings/WeaponSettings.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/fx/FxSystem.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/log/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/World.h"
#include "tests/support/TestWorld.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace actors_test {

using namespace tarnwell;

using tarnwell_testing::TestConfig;

/// Stands in for the loot component until loot exists.
struct LootDouble final : engine::Component, core::ILootable {
    // Keeps a reference to the caller's list, so loot lines fall between event lines in true
    // order. The list must outlive every use of this component.
    explicit LootDouble(std::vector<std::string>& journal) : journal_(journal) {}
    void GenerateLoot(float weightedAmount) override {
        generated.push_back(weightedAmount);
        // The journal line drops the fraction, so 30.9 would read "GenerateLoot 30". The exact
        // amount is in generated.
        journal_.push_back("GenerateLoot " + std::to_string(static_cast<int>(weightedAmount)));
    }
    void DropDamageLoot() override {
        ++damageDrops;
        journal_.push_back("DropDamageLoot");
    }
    std::vector<float> generated;
    int damageDrops = 0;

private:
    std::vector<std::string>& journal_;
};

// One bus event as received. Holding the shared payload keeps it alive after the event is over, so
// a test can inspect it later.
struct Heard {
    core::EventType type;
    core::EventPayloadPtr payload;
};

// Heights of the trooper's hit zones above its feet.
inline constexpr float kHeadY = 1.8f;
// Actor turns these heights into offsets from the parent bone by subtraction: the neck sits 1.5 -
// 1.0 = 0.5 above the spine, the head 1.8 - 1.5 = 0.3 above the neck.
inline constexpr float kNeckY = 1.5f;
inline constexpr float kHandsY = 1.2f;
inline constexpr float kSpineY = 1.0f;

// GoogleTest makes a new fixture object for each test, so the journal, the heard events and the
// world do not carry over from one test to the next.
class CombatWorld : public ::testing::Test {
protected:
    tarnwell_testing::TestWorld built;
    // Refers into built, so built has to stay declared before it.
    engine::World& world = built.world;
    // Null until SetUp has built the scene.
    engine::PhysicsWorld* physics = nullptr;
    std::shared_ptr<core::IEventManager> bus;
    std::shared_ptr<core::PrefabConfigurationProvider> configs;
    std::vector<std::string> journal;
    std::vector<Heard> heard;
    engine::LogCapture log;

    void SetUp() override {
        built.Modules({.physics = true, .components = {engine::RegisterPhysicsComponents}});
        built.Scene("Combat");
        physics = built.physics;
        bus = built.OwnBus();
        configs = built.Configure(Catalogue());
        // An event kind that is not in kHeardEvents leaves no trace here: Count gives 0 and Last
        // gives null for it, even if it was raised.
        for (const auto& [type, name] : kHeardEvents) {
            // The closure copies type and name, because the loop variables are gone by the time an
            // event arrives. The name points to a string literal, so the copied pointer stays
            // valid.
            bus->StartListening(type, core::EventListener::FromClosure(
                                          [this, type = type, name = name](const core::EventPayloadPtr& p) {
                                              heard.push_back({type, p});
                                              journal.emplace_back(name);
                                          }));
        }
    }

    /// The templates' configurations.
    static tarnwell_testing::Configurations Catalogue() {
        tarnwell_testing::Configurations all;
        // Returns a reference for chained Set calls. It stays valid as the list grows, because the
        // list moves its shared pointers and not the configurations they own.
        auto add = [&all](std::string name) -> TestConfig& {
            auto made = std::make_shared<TestConfig>(std::move(name));
            all.push_back(made);
            return *made;
        };
        core::DamagableSettings trooper;
        trooper.DamagableHealth = 20.0f;
        trooper.DefaultTarget = "Hips/Spine";
        // The paths follow the bones that Actor creates, from the actor's root down.
        // "Missing/Zone" matches none of them, so the list also holds an entry whose bone does not
        // exist.
        trooper.DamageWeightings = {{"Hips/Spine/Neck/Head", 2.0f}, {"Hips/Spine/Neck", 1.3f},
                                    {"Hips/Spine", 1.0f},           {"Missing/Zone", 9.0f},
                                    {"Hips/Spine/Hand_L", 0.5f},    {"Hips/Spine/Hand_R", 0.75f}};
        add("Trooper.Enemy")
            .Set(core::Config::DamagableSettings, trooper)
            .Set(core::Config::DestroyDeathDelay, 2.0f);
        // Same damage settings as the trooper, but without a DestroyDeathDelay entry.
        add("Hero.PlayerUnitActor").Set(core::Config::DamagableSettings, trooper);
        // Health is left at the settings' default, and the default target "Sensor" has no
        // weighting of its own: only "Rotor" and the child "Sensor/Lens" are listed.
        core::DamagableSettings drone;
        drone.DefaultTarget = "Sensor";
        drone.DamageWeightings = {{"Rotor", 3.0f}, {"Sensor/Lens", 4.0f}};
        add("Drone.Enemy").Set(core::Config::DamagableSettings, drone);
        // A known name with no settings at all, which is a different case from a name the
        // catalogue lacks.
        add("Mule.Enemy");

        core::ProjectileSettings bolt;
        bolt.Damage = 10.0f;
        add("Bolt.projectile").Set(core::Config::ProjectileSettings, bolt);
        // Equal to the crate's default health of 30, so one slug is enough to kill it.
        core::ProjectileSettings slug;
        slug.Damage = 30.0f;
        add("Slug.projectile").Set(core::Config::ProjectileSettings, slug);

        core::WeaponSettings axe;
        axe.DamageValue = 7.0f;
        // Blows land around these animation times. With the tolerance of 0.25, a swing at 0.375 is
        // 0.125 away from 0.5 and hits, while one at 0.75 is exactly 0.25 away and misses.
        axe.HitNormalisedTime = {0.5f, 2.0f};
        axe.HitNormalisedTimeTollerance = 0.25f;
        add("Axe.weapon").Set(core::Config::WeaponSettings, axe);
        // The same blow as the axe, with the layer named explicitly. The index is stored as a
        // 32-bit integer, and the type matters: the machete below holds a float instead.
        add("Cleaver.weapon")
            .Set(core::Config::WeaponSettings, axe)
            .Set(core::Config::AnimationLayerIndex, std::int32_t{0});
        add("Machete.weapon")  // a layer that is no whole number
            .Set(core::Config::WeaponSettings, axe)
            .Set(core::Config::AnimationLayerIndex, 1.0f);
        // Carries projectile and weapon settings together, so one contact can deal 5 + 7 = 12.
        core::ProjectileSettings star;
        star.Damage = 5.0f;
        add("Shuriken.projectile")
            .Set(core::Config::ProjectileSettings, star)
            .Set(core::Config::WeaponSettings, axe);

        core::DamagableSettings crate;
        crate.DamagableHealth = 30.0f;
        add("Crate.GameObject").Set(core::Config::DamagableSettings, crate);
        return all;
    }

    /// Frames of exactly one fixed step each.
    void Steps(int count) { built.Steps(count); }

    // The position is set before the callers add colliders and bodies, so those start out in the
    // right place.
    engine::GameObject& Object(const std::string& name, glm::vec3 position) {
        auto& o = world.CreateGameObject(name);
        o.GetTransform().SetPosition(position);
        return o;
    }

    /// A capsule character (feet at `position`, 2 m tall) on a kinematic body, with hit-zone
    /// bones below it.
    actors::UnitActor& Actor(const std::string& name, glm::vec3 position, float health = 20.0f,
                             float shield = 0.0f, float destroyDelay = 2.0f, std::string tag = "Enemy") {
        auto& o = Object(name, position);
        o.SetTag(std::move(tag));
        auto& capsule = o.AddComponent<engine::CapsuleCollider>();
        // Centre 1 and height 2 make the capsule reach from y = 0 to y = 2 above the object's
        // position, which puts that position at the feet.
        capsule.SetCenter({0, 1, 0});
        capsule.SetHeight(2.0f);
        capsule.SetRadius(0.5f);
        // Kinematic, so neither gravity nor the impact of a projectile moves the target during a
        // test.
        o.AddComponent<engine::Rigidbody>().SetIsKinematic(true);
        // Hips gets no offset and stays at the feet, so the spine's local height below equals its
        // height above the ground.
        engine::GameObject& hips = o.CreateChild("Hips");
        engine::GameObject& spine = hips.CreateChild("Spine");
        spine.GetTransform().SetLocalPosition({0, kSpineY, 0});
        engine::GameObject& neck = spine.CreateChild("Neck");
        neck.GetTransform().SetLocalPosition({0, kNeckY - kSpineY, 0});
        neck.CreateChild("Head").GetTransform().SetLocalPosition({0, kHeadY - kNeckY, 0});
        spine.CreateChild("Hand_L").GetTransform().SetLocalPosition({-0.4f, kHandsY - kSpineY, 0});
        spine.CreateChild("Hand_R").GetTransform().SetLocalPosition({0.4f, kHandsY - kSpineY, 0});
        // Added last, when the capsule, the body and the bones already exist.
        auto& actor = o.AddComponent<actors::UnitActor>(bus, configs);
        // Init takes the destroy delay before the shield, while this helper takes the shield
        // first. All of them are floats, so a swapped pair would still compile.
        actor.Init(health, destroyDelay, shield, 0.0f, 0.0f);
        return actor;
    }

    // Puts the double on the damageable's own object and hands it the fixture's journal. Call it
    // before the steps in which the loot is expected.
    LootDouble& Loot(engine::Component& damageable) {
        return damageable.Owner().AddComponent<LootDouble>(journal);
    }

    /// A small fast ball without gravity, marked as a projectile.
    engine::GameObject& Projectile(const std::string& name, glm::vec3 position, glm::vec3 velocity,
                                   float radius = 0.1f) {
        auto& o = Object(name, position);
        o.AddComponent<engine::SphereCollider>().SetRadius(radius);
        auto& body = o.AddComponent<engine::Rigidbody>();
        // Without gravity the ball keeps its height, so a test can aim it along a straight line.
        body.SetUseGravity(false);
        // A fast ball can cover more than its own 0.2 m diameter in one step, and plain per-step
        // overlap checks could then miss the target.
        body.SetCollisionDetectionMode(engine::CollisionDetectionMode::ContinuousDynamic);
        body.SetVelocity(velocity);
        o.AddComponent<actors::BallisticObject>(bus, configs);
        return o;
    }

    /// A 1 m crate standing on the ground at `position`, held by a kinematic body.
    actors::DamageableObject& Crate(const std::string& name, glm::vec3 position, float health = 30.0f) {
        auto& o = Object(name, position);
        // The box is centred on the object, so the tests pass y = 0.5 to rest its underside at y =
        // 0.
        o.AddComponent<engine::BoxCollider>().SetSize({1, 1, 1});
        o.AddComponent<engine::Rigidbody>().SetIsKinematic(true);
        auto& crate = o.AddComponent<actors::DamageableObject>(bus, configs);
        crate.Init(health);
        return crate;
    }

    /// A one-shot emitter at `position` firing `count` colliding particles along +Z; the world
    /// gets its particle module on first use.
    engine::ParticleSystem& Emitter(const std::string& name, glm::vec3 position, int count = 1) {
        // The check keeps a second emitter in the same world from adding the modules again.
        if (world.FindModule<engine::FxSystem>() == nullptr) {
            world.AddModule(std::make_unique<engine::RenderSystem>());
            world.AddModule(std::make_unique<engine::FxSystem>());
        }
        auto& system = Object(name, position).AddComponent<engine::ParticleSystem>();
        // A fixed seed makes the emission repeat from run to run.
        system.randomSeed = 7;
        // With no continuous rate and no looping, the single burst at time 0 is all that is
        // emitted, which is exactly count particles.
        system.rateOverTime = 0.0f;
        system.bursts = {{0.0f, count}};
        system.looping = false;
        // Zero angle and zero radius remove the spread, so the particles leave from one point in
        // one direction.
        system.angle = 0.0f;
        system.radius = 0.0f;
        // Equal lower and upper bounds leave no random range. At 20 m/s for 2 s a particle can
        // travel 40 m before it expires.
        system.startSpeed = {20.0f, 20.0f};
        system.startLifetime = {2.0f, 2.0f};
        system.collision = true;
        return system;
    }

    engine::BoxCollider& Floor() {
        // A box 1 m thick centred at y = -0.5 has its top at y = 0, the level the crates and
        // actors stand on.
        auto& box = Object("Floor", {0, -0.5f, 0}).AddComponent<engine::BoxCollider>();
        box.SetSize({40, 1, 40});
        return box;
    }

    /// A wielder at `position` whose animator stands at `normalizedTime` on every layer (frozen:
    /// the world has no animation module), holding `weapon` as a 0.4 m trigger box `reach` ahead.
    engine::GameObject& Wielder(const std::string& name, glm::vec3 position, const std::string& weapon,
                                std::vector<float> normalizedTimes, float reach = 1.0f) {
        auto& o = Object(name, position);
        o.SetTag("Player");
        auto& animator = o.AddComponent<engine::Animator>();
        animator.SetController(SwingController());
        // Entry i sets layer i, so {0.0, 0.375} places layer 0 at 0.0 and layer 1 at 0.375. Layers
        // past the end of the list are not played, and SwingController has three, so pass at most
        // three times.
        for (int layer = 0; layer < static_cast<int>(normalizedTimes.size()); ++layer)
            animator.Play("Swing", layer, normalizedTimes[static_cast<size_t>(layer)]);
        engine::GameObject& hand = o.CreateChild("Hand");
        engine::GameObject& blade = hand.CreateChild(weapon);
        // The hand has no offset, so the blade hangs 1 m above the wielder's position. A wielder
        // at y = -0.5 therefore holds it at y = 0.5, level with the centre of a crate.
        blade.GetTransform().SetLocalPosition({0, 1, reach});
        auto& box = blade.AddComponent<engine::BoxCollider>();
        box.SetSize({0.4f, 0.4f, 0.4f});
        // A trigger reports the overlap without pushing the target away.
        box.SetIsTrigger(true);
        return o;
    }

    /// Three layers, each with a clipless "Swing" state, and the "IsDead" flag.
    static std::shared_ptr<const engine::AnimatorController> SwingController() {
        auto controller = std::make_shared<engine::AnimatorController>("Swing");
        controller->AddParameter("IsDead", engine::AnimatorParameterType::Bool);
        // The order fixes the indices that weapons refer to: Base is 0, Upper is 1 and Gesture is
        // 2.
        for (const char* name : {"Base", "Upper", "Gesture"}) {
            engine::AnimatorLayer layer;
            layer.name = name;
            engine::AnimatorState swing;
            swing.name = "Swing";
            layer.states.push_back(swing);
            controller->AddLayer(std::move(layer));
        }
        controller->CollectClips();
        return controller;
    }

    // Returns a copy, so later steps do not change what a test has already taken.
    [[nodiscard]] std::vector<std::string> Journal() const { return journal; }
    [[nodiscard]] int Count(core::EventType type) const {
        int n = 0;
        for (const Heard& h : heard) n += h.type == type ? 1 : 0;
        return n;
    }
    // Searches from the newest event back and stops at the first one of this type. If that payload
    // is not a P the result is null, and older events are not tried. The pointer belongs to the
    // entry in heard, so do not keep it past Forget.
    template <class P>
    [[nodiscard]] const P* Last(core::EventType type) const {
        for (auto it = heard.rbegin(); it != heard.rend(); ++it) {
            if (it->type == type)
                return dynamic_cast<const P*>(it->payload.get());
        }
        return nullptr;
    }
    // Starts a new count between the cases of one test. The totals inside a LootDouble are left as
    // they are.
    void Forget() {
        journal.clear();
        heard.clear();
    }

private:
    static constexpr std::pair<core::EventType, const char*> kHeardEvents[] = {
        {core::EventType::ObjectHit, "ObjectHit"},
        {core::EventType::PlayerHit, "PlayerHit"},
        {core::EventType::UnitActorHit, "UnitActorHit"},
        {core::EventType::TargetLost, "TargetLost"},
        {core::EventType::UnitActorDeath, "UnitActorDeath"},
        {core::EventType::PlayerDeath, "PlayerDeath"},
        {core::EventType::ObjectHealed, "ObjectHealed"},
        {core::EventType::ObjectDestroyed, "ObjectDestroyed"},
        {core::EventType::ProjectileImpact, "ProjectileImpact"},
        {core::EventType::OnLeftFootDown, "OnLeftFootDown"},
        {core::EventType::OnRightFootDown, "OnRightFootDown"},
    };
};

}  // namespace actors_test
