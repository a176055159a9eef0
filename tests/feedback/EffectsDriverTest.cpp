// The level's particle effects and damage numbers in the fight arena's "Level" scene: real
// weapons, characters and effect templates, the driver and the pool as the installers bind them.

#include "EffectsWorld.h"

#include "core/contracts/actors/IDamageable.h"
#include "core/settings/CollectableSettings.h"
#include "core/settings/DamagableSettings.h"
#include "core/settings/WeaponSettings.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/log/Log.h"
#include "engine/scene/World.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <map>

#include <glm/gtc/epsilon.hpp>

namespace tarnwell::feedback {
namespace {

using core::Config;
using core::EventType;
using tarnwell_testing::EffectsWorld;
using tarnwell_testing::TestConfig;

// The config must not be null, as it is used unchecked; the firefight's listener tests for that
// before calling.
const core::WeaponSettings& WeaponOf(const core::IPrefabConfiguration* config) {
    return config->GetConfigurationValue<core::WeaponSettings>(Config::WeaponSettings);
}

// Compares the straight-line distance, not axis by axis, and the limit itself still counts as
// near.
bool Near(const glm::vec3& a, const glm::vec3& b, float within = 1e-4f) {
    return glm::distance(a, b) <= within;
}

class EffectsDriverTest : public ::testing::Test {
protected:
    // Weapons are made turned by 90, so an effect left in its default orientation would fail the
    // checks on its forward direction.
    engine::GameObject& Weapon(const std::string& name, glm::vec3 at) {
        return fight.arena.Make(name, at, 90.0f);
    }

    // Declared before fight so that it also catches what is logged while the arena is built.
    engine::LogCapture log;
    EffectsWorld fight;
};

// Three pistols go through the fallbacks: whole, without its barrel, and without barrel and aim.
// The flash moves from "Barrel" to "Aim" to the weapon itself, while the shell starts at "Aim" and
// falls back to the weapon.
TEST_F(EffectsDriverTest, AShotFlashesAtTheBarrelElseTheAimElseTheWeaponAndEjectsItsShellAtTheAim) {
    const auto* pistol = fight.Config("Pistol.weapon");
    const core::WeaponSettings& settings = WeaponOf(pistol);
    // With an empty name the searches for effects below would prove nothing, so the test stops
    // here.
    ASSERT_FALSE(settings.ParitclesMuzzleName.empty());
    ASSERT_FALSE(settings.ParticlesShellEjectionName.empty());
    const struct {
        const char* what;
        std::vector<std::string> removed;
        const char* muzzleAt;  // child, or "" for the weapon itself
        const char* shellAt;
    } cases[] = {
        {"a whole weapon", {}, "Barrel", "Aim"},
        {"without a barrel", {"Barrel"}, "Aim", "Aim"},
        {"without either", {"Barrel", "Aim"}, "", ""},
    };
    float x = -6.0f;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The guns stand at x = -2, 2 and 6, far enough apart that an effect at another gun's pose
        // cannot pass as this one's.
        engine::GameObject& gun = Weapon("Pistol.weapon", {x += 4.0f, 1.0f, 5.0f});
        for (const std::string& child : c.removed) fight.arena.world.Destroy(*gun.FindChild(child));
        // Lets the destroyed children go before the driver looks for them.
        fight.arena.Step();
        const auto poseOf = [&](const char* child) -> engine::Transform& {
            return *child == '\0' ? gun.GetTransform() : gun.FindChild(child)->GetTransform();
        };
        // Counted before the shot, because flashes of earlier passes are still in the world.
        const auto muzzlesBefore = fight.Effects(settings.ParitclesMuzzleName).size();
        fight.Raise(EventType::WeaponFired, EffectsWorld::General(&gun, pistol));
        // One entry for the muzzle flash and one for the shell.
        EXPECT_EQ(fight.Driver().QueuedCount(), 2u) << "queued for the late tick";
        fight.arena.Step();
        EXPECT_EQ(fight.Driver().QueuedCount(), 0u);

        auto muzzles = fight.Effects(settings.ParitclesMuzzleName);
        ASSERT_EQ(muzzles.size(), muzzlesBefore + 1);
        engine::GameObject* muzzle = muzzles.back();
        EXPECT_TRUE(Near(muzzle->GetTransform().Position(), poseOf(c.muzzleAt).Position()));
        EXPECT_LT(glm::distance(muzzle->GetTransform().Forward(), poseOf(c.muzzleAt).Forward()), 1e-4f);
        EXPECT_EQ(muzzle->GetTransform().LocalScale(), glm::vec3(1.0f));
        // The flash takes the gun's pose and layer but is not attached to it, so it stays behind
        // when the gun moves on.
        EXPECT_EQ(muzzle->Parent(), nullptr);
        EXPECT_EQ(muzzle->Layer(), gun.Layer());
        auto* system = muzzle->GetComponent<engine::ParticleSystem>();
        EXPECT_TRUE(system->IsPlaying());
        EXPECT_EQ(system->simulationSpace, engine::ParticleSpace::World);
        EXPECT_LE(system->randomSeed, 100u);

        engine::GameObject* shell = fight.Effects(settings.ParticlesShellEjectionName).back();
        EXPECT_TRUE(Near(shell->GetTransform().Position(), poseOf(c.shellAt).Position()));
        // The shell has a scale from the weapon's settings, unlike the flash, which stays at 1.
        EXPECT_EQ(shell->GetTransform().LocalScale(), glm::vec3(settings.ParticlesShellEjectionScale));
    }
}

TEST_F(EffectsDriverTest, AWeaponWithoutAMuzzleNameEjectsOnlyItsShell) {
    TestConfig config("Quiet.weapon");
    core::WeaponSettings weapon;
    weapon.ParticlesShellEjectionName = "FX_Shell_Ejection_Small_02.Particles";
    weapon.ParticlesShellEjectionScale = 2.0f;
    config.Set(Config::WeaponSettings, weapon);
    engine::GameObject& gun = Weapon("Pistol.weapon", {0.0f, 1.0f, 5.0f});
    fight.arena.Step();
    // Counts pooled objects of every name, so an unwanted muzzle effect would show up whatever it
    // was called.
    const auto before = fight.arena.world.FindObjectsOfType<core::PooledObject>().size();
    fight.Raise(EventType::WeaponFired, EffectsWorld::General(&gun, &config));
    fight.arena.Step();
    EXPECT_EQ(fight.arena.world.FindObjectsOfType<core::PooledObject>().size(), before + 1);
    ASSERT_EQ(fight.Effects("FX_Shell_Ejection_Small_02.Particles").size(), 1u);
    engine::GameObject& shell = *fight.Effects("FX_Shell_Ejection_Small_02.Particles").front();
    // The object is a real pistol with an "Aim" child; just the configuration in the payload is
    // replaced.
    EXPECT_TRUE(Near(shell.GetTransform().Position(), gun.FindChild("Aim")->GetTransform().Position()));
    EXPECT_EQ(shell.GetTransform().LocalScale(), glm::vec3(2.0f));

    // A weapon's event without settings says why it shows nothing.
    TestConfig bare("Bare.weapon");
    fight.Raise(EventType::WeaponFired, EffectsWorld::General(&gun, &bare));
    EXPECT_EQ(fight.Driver().QueuedCount(), 0u);
    EXPECT_TRUE(log.ContainsPart("EffectsDriver: Failed to get visual effect..."));
}

// The payload names both the blade and its wielder, and the effect must follow the wielder. The
// two stand well apart, so the position check tells them apart.
TEST_F(EffectsDriverTest, MeleeEffectsHangOnTheWielderAtItsOriginOnItsLayerWithItsTag) {
    const auto* sword = fight.Config("Sword.weapon");
    const core::WeaponSettings& settings = WeaponOf(sword);
    engine::GameObject& wielder = fight.arena.Make("Droid.unitActor", {4.0f, 0.0f, 6.0f});
    // Set by hand so that the tag found on the effect can be traced to the wielder.
    wielder.SetTag("Enemy");
    engine::GameObject& blade = Weapon("Sword.weapon", {-3.0f, 1.0f, 2.0f});
    fight.arena.Step();
    const struct {
        EventType kind;
        // A reference into the sword's settings, which therefore have to outlive the table.
        const std::string& effect;
        float scale;
    } cases[] = {{EventType::MeleeGesture, settings.MeleeEffect, 1.0f},
                 {EventType::BigMeleeGesture, settings.BigGestureEffect, settings.BigGestureEffectScale}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.effect);
        ASSERT_FALSE(c.effect.empty());
        fight.Raise(c.kind, EffectsWorld::General(&blade, sword, &wielder));
        // Melee effects are queued, so they exist after a step and not right after the event.
        fight.arena.Step();
        ASSERT_FALSE(fight.Effects(c.effect).empty());
        engine::GameObject& effect = *fight.Effects(c.effect).back();
        EXPECT_EQ(effect.Parent(), &wielder);
        EXPECT_EQ(effect.GetTransform().LocalPosition(), glm::vec3(0.0f));
        EXPECT_TRUE(Near(effect.GetTransform().Position(), wielder.GetTransform().Position()));
        EXPECT_EQ(effect.Layer(), wielder.Layer());
        EXPECT_EQ(effect.Tag(), "Enemy");
        // Compared with a tolerance, and as a local scale, since the effect is a child of the
        // wielder.
        EXPECT_NEAR(effect.GetTransform().LocalScale().x, c.scale, 1e-5f);
    }
    EXPECT_TRUE(log.Contains("EffectsDriver: Queuing effect..."));
}

// First come hits on a droid, which show a particle and a number; then a hit on a plain wall,
// which shows neither; and last projectile impacts, where what was struck and what struck it
// choose the effects.
TEST_F(EffectsDriverTest, AHitOnADamageableShowsItsParticleAndNumberAndOnAnythingElseOnlyTheImpact) {
    engine::GameObject& droid = fight.arena.Make("Droid.unitActor", {2.0f, 0.0f, 8.0f});
    const auto* droidConfig = fight.Config("Droid.unitActor");
    const std::string& hitParticle =
        droidConfig->GetConfigurationValue<core::DamagableSettings>(Config::DamagableSettings).HitParticle;
    // A hitter without configuration, one metre right of a parent that stands far from the origin.
    engine::GameObject& holder = fight.arena.world.CreateGameObject("Holder");
    holder.GetTransform().SetPosition({10.0f, 2.0f, -4.0f});
    engine::GameObject& stray = holder.CreateChild("Stray");
    // The stray's world position is (10, 2, -4) + (1, 0, 0) = (11, 2, -4). A number placed by the
    // local position would appear near the origin and fail.
    stray.GetTransform().SetLocalPosition({1.0f, 0.0f, 0.0f});
    engine::GameObject& bullet = fight.arena.world.CreateGameObject("Bullet");
    const auto* rifleShell = fight.Config("RifleShell.ammo");
    const glm::vec3 point(2.0f, 1.2f, 7.5f);
    const glm::vec3 offset(0.0f, 0.5f, 0.0f);

    // The number for a configured shot stands near the hit point and shows the payload's damage,
    // 12.5. Without a configuration it stands near the hitter and reads -3, although the payload
    // carries 40.
    const struct {
        const char* what;
        engine::GameObject* hitting;
        const core::IPrefabConfiguration* config;
        float damage;
        std::string text;
        glm::vec3 near;
    } cases[] = {
        {"a configured shot", &bullet, rifleShell, 12.5f, " -12.5 ", point + offset},
        {"a hitter without configuration", &stray, nullptr, 40.0f, " -3 ", glm::vec3(11, 2, -4) + offset},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto particles = fight.Effects(hitParticle).size();
        const auto numbers = fight.Numbers().size();
        fight.Raise(EventType::ObjectHit,
                    EffectsWorld::Hit(&droid, c.hitting, droidConfig, c.config, point, c.damage));
        // Both are made in the handler, not queued.
        ASSERT_EQ(fight.Effects(hitParticle).size(), particles + 1);
        engine::GameObject& particle = *fight.Effects(hitParticle).back();
        EXPECT_TRUE(Near(particle.GetTransform().Position(), point));
        EXPECT_LT(glm::distance(particle.GetTransform().Forward(), glm::vec3(0, 0, -1)), 1e-4f);
        ASSERT_EQ(fight.Numbers().size(), numbers + 1);
        const FloatingText& number = *fight.Numbers().back();
        EXPECT_EQ(EffectsWorld::TextOf(number), c.text);
        const glm::vec3 at = number.GetTransform().Position();
        // Measures how far the number lies outside a box reaching 0.5 to either side of the
        // expected point on each axis. An offset of 0.3 gives 0 and passes; 0.6 leaves 0.1 and
        // fails.
        EXPECT_LE(glm::length(glm::max(glm::abs(at - c.near) - glm::vec3(0.5f), glm::vec3(0.0f))), 1e-5f)
            << "within the jitter of the hitter's point";
    }

    engine::GameObject& wall = fight.arena.world.CreateGameObject("Wall");
    const auto numbers = fight.Numbers().size();
    const auto particles = fight.Effects(hitParticle).size();
    // The payload carries the droid's configuration, yet the wall has no damageable component, so
    // the configuration alone must not bring up a number.
    fight.Raise(EventType::ObjectHit,
                EffectsWorld::Hit(&wall, &bullet, droidConfig, rifleShell, point, 10.0f));
    EXPECT_EQ(fight.Numbers().size(), numbers) << "nothing to hurt, no number";
    EXPECT_EQ(fight.Effects(hitParticle).size(), particles);

    const auto* proton = fight.Config("ProtonMissile.projectile");
    // The wood impact depends on the target: the wall has it and the droid does not. The explosion
    // depends on the projectile: the missile brings it on both, the rifle shell on neither.
    const struct {
        engine::GameObject* struck;
        const core::IPrefabConfiguration* hitting;
        int wood, explosions;
    } impacts[] = {
        {&wall, rifleShell, 1, 0}, {&droid, rifleShell, 0, 0}, {&wall, proton, 1, 1}, {&droid, proton, 0, 1}};
    for (const auto& c : impacts) {
        // Earlier rows leave their effects in the world, so the check is on the increase.
        const auto wood = fight.Effects(std::string(EffectsDriver::kWoodImpact)).size();
        const auto explosions = fight.Effects("ProtonExplosion.Particles").size();
        fight.Raise(EventType::ProjectileImpact,
                    EffectsWorld::Hit(c.struck, &bullet, nullptr, c.hitting, point));
        EXPECT_EQ(fight.Effects(std::string(EffectsDriver::kWoodImpact)).size(), wood + c.wood);
        EXPECT_EQ(fight.Effects("ProtonExplosion.Particles").size(), explosions + c.explosions);
    }
}

TEST_F(EffectsDriverTest, StepsDeathsAndPickUpsHaveTheirEffects) {
    // Turned by 45 so that the footstep's direction can be told from the default one.
    engine::GameObject& droid = fight.arena.Make("Droid.unitActor", {-2.0f, 0.0f, 6.0f}, 45.0f);
    fight.arena.Step();
    fight.Raise(EventType::OnRightFootDown, EffectsWorld::General(&droid, nullptr));
    // Checked without a step: the dust is made while the event is handled, unlike the death and
    // pick-up effects below.
    ASSERT_EQ(fight.Effects(std::string(EffectsDriver::kFootstep)).size(), 1u);
    engine::GameObject& dust = *fight.Effects(std::string(EffectsDriver::kFootstep)).front();
    EXPECT_TRUE(Near(dust.GetTransform().Position(), droid.GetTransform().Position()));
    EXPECT_LT(glm::distance(dust.GetTransform().Forward(), droid.GetTransform().Forward()), 1e-4f);

    // A death's effect is attached to the one that died, at its origin (not its target point).
    fight.Raise(EventType::UnitActorDeath, EffectsWorld::General(&droid, fight.Config("Droid.unitActor")));
    // The death effect waits in the queue until the frame runs.
    fight.arena.Step();
    ASSERT_EQ(fight.Effects("Electricity1.Particles").size(), 1u);
    engine::GameObject& sparks = *fight.Effects("Electricity1.Particles").front();
    EXPECT_EQ(sparks.Parent(), &droid);
    EXPECT_EQ(sparks.GetTransform().LocalPosition(), glm::vec3(0.0f));

    // A pick-up shows its effect on the collector.
    const auto* coin = fight.Config("HealthPowerup.Collectable");
    ASSERT_NE(coin, nullptr);
    const auto& collect = coin->GetConfigurationValue<core::CollectableSettings>(Config::CollectableSettings);
    // A bare object is enough, because the effect's name and scale come from the configuration in
    // the payload. The last argument is the collector.
    engine::GameObject& gem = fight.arena.world.CreateGameObject("Gem");
    fight.Raise(EventType::ItemCollected, EffectsWorld::General(&gem, coin, fight.arena.Player()));
    fight.arena.Step();
    ASSERT_FALSE(fight.Effects(collect.CollectSpecialEffectPrefabName).empty());
    engine::GameObject& shine = *fight.Effects(collect.CollectSpecialEffectPrefabName).back();
    EXPECT_EQ(shine.Parent(), fight.arena.Player());
    EXPECT_NEAR(shine.GetTransform().LocalScale().x, collect.CollectSpecialEffectScale, 1e-5f);
}

// Follows one effect through its life: on for three seconds, then switched off and kept, then
// handed out again for the next request of the same name.
TEST_F(EffectsDriverTest, EffectsGoBackToThePoolAfterThreeSecondsAndAreUsedAgain) {
    const std::string name = "PS_BulletHit_Concrete.Particles";  // nothing else in the arena makes it
    const auto hit = [&] { fight.Driver().CreateParticle(name, {1.0f, 1.0f, 1.0f}, {0.0f, 1.0f, 0.0f}); };
    hit();
    ASSERT_EQ(fight.Effects(name).size(), 1u);
    engine::GameObject* first = fight.Effects(name).front();
    // The handle tells whether the object still exists. It has to be checked before first is used
    // again, since the plain pointer would dangle if the effect had been destroyed.
    const engine::Handle<engine::GameObject> made(first);
    fight.arena.Seconds(2.9f);
    EXPECT_TRUE(first->ActiveSelf()) << "on for its 3 s";
    // 2.9 + 1.2 = 4.1 s in all, just more than the 3 s of life plus the longest wait of 1 s for
    // the pool's pass.
    fight.arena.Seconds(1.2f);  // off, then filed by the pool's next once-a-second pass
    ASSERT_TRUE(made) << "kept, not destroyed";
    EXPECT_FALSE(first->ActiveSelf());
    hit();
    // A count of 1 and the same address together show that no second object was made.
    ASSERT_EQ(fight.Effects(name).size(), 1u);
    EXPECT_EQ(fight.Effects(name).front(), first) << "the same object again";
    EXPECT_TRUE(first->GetComponent<engine::ParticleSystem>()->IsPlaying());
    EXPECT_LT(glm::distance(first->GetTransform().Forward(), glm::vec3(0, 1, 0)), 1e-4f)
        << "facing the new normal";
}

TEST_F(EffectsDriverTest, AfterTheLevelEndsNothingMoreIsShown) {
    for (EventType exit : {EventType::LevelQuitting, EventType::PlayerDeath, EventType::LevelFailed,
                           EventType::LevelComplete}) {
        SCOPED_TRACE(static_cast<int>(exit));
        // A new world per exit event, because the driver does not take up its work again after
        // one.
        EffectsWorld ended;
        engine::GameObject& gun = ended.arena.Make("Pistol.weapon", {0.0f, 1.0f, 4.0f});
        engine::GameObject& droid = ended.arena.Make("Droid.unitActor", {2.0f, 0.0f, 8.0f});
        ended.arena.Step();
        // Taken once the weapon and the droid are in place, so a later difference can come from
        // effects alone.
        const auto before = ended.arena.world.FindObjectsOfType<core::PooledObject>().size();
        ended.Raise(exit, nullptr);
        ended.Raise(exit, nullptr);  // a second exit finds nothing to remove
        ended.Raise(EventType::WeaponFired, EffectsWorld::General(&gun, ended.Config("Pistol.weapon")));
        ended.Raise(EventType::ObjectHit,
                    EffectsWorld::Hit(&droid, &gun, ended.Config("Droid.unitActor"),
                                      ended.Config("RifleShell.ammo"), glm::vec3(1), 10));
        ended.Raise(EventType::OnLeftFootDown, EffectsWorld::General(&droid, nullptr));
        // Gives anything that was queued the chance to appear before the count is compared.
        ended.arena.Step();
        EXPECT_EQ(ended.arena.world.FindObjectsOfType<core::PooledObject>().size(), before);
        EXPECT_TRUE(ended.Numbers().empty());
    }
}

// Runs a real fight with four enemies and checks it from two sides: effects of the three kinds are
// seen at some time, and the flashes made are clearly fewer than the shots fired.
TEST_F(EffectsDriverTest, AFirefightFlashesHitsAndCountsTheDamageWithPooledEffects) {
    tarnwell_testing::FightSettings settings;
    settings.enemies = 4;
    settings.enemyDistance = 10.0f;
    EffectsWorld war(settings);
    std::map<std::string, int> shots;  // by muzzle effect
    war.arena.Bus().StartListening(
        EventType::WeaponFired, core::EventListener::FromClosure([&](const core::EventPayloadPtr& payload) {
            // A shot may come with no payload, another kind of payload or no configuration; those
            // are left out, as they name no muzzle effect.
            const auto* fired = dynamic_cast<const core::GameObjectEventPayload*>(payload.get());
            if (fired != nullptr && fired->Config != nullptr)
                ++shots[WeaponOf(fired->Config).ParitclesMuzzleName];
        }));
    const std::string hitBlue = "FX_HitBlue.Particles";
    // Peaks over the whole fight, because effects switch off after a few seconds and the last
    // frame may show none.
    std::size_t mostNumbers = 0, mostHits = 0, mostMuzzles = 0;
    for (int frame = 0; frame < 600; ++frame) {
        war.arena.Step();
        mostNumbers = std::max(mostNumbers, war.Numbers().size());
        mostHits =
            std::max(mostHits, war.Effects(hitBlue).size() + war.Effects("FX_HitRed.Particles").size());
        // Added up over the muzzle effects within one frame, since the fighters' weapons do not
        // share a single flash.
        std::size_t muzzles = 0;
        for (const char* name : {"GreenMuzzleFlare.Particles", "BlueMuzzleFlare.Particles",
                                 "BulletMuzzleFire.Particles", "BlazingRedMuzzleFlare.Particles"})
            muzzles += war.Effects(name).size();
        mostMuzzles = std::max(mostMuzzles, muzzles);
    }
    EXPECT_GT(mostMuzzles, 0u);
    EXPECT_GT(mostHits, 0u);
    EXPECT_GT(mostNumbers, 0u);
    // Every flash ever made is still there, on or pooled, and there are far fewer than shots.
    const auto [muzzle, fired] = *std::max_element(
        shots.begin(), shots.end(), [](const auto& a, const auto& b) { return a.second < b.second; });
    // With a handful of shots close together the pool might have nothing to hand back yet, and the
    // ratio below would mean little.
    ASSERT_GT(fired, 20) << muzzle;
    int made = 0;
    // The argument true includes inactive objects, so flashes resting in the pool are counted with
    // those in use.
    for (auto* pooled : war.arena.world.FindObjectsOfType<core::PooledObject>(true))
        made += core::GetCleanName(&pooled->Owner()) == muzzle ? 1 : 0;
    // The limit is rounded down: 21 shots give 63 / 4 = 15, so at most 14 objects may have been
    // made.
    EXPECT_LT(made, fired * 3 / 4) << muzzle << ": effects are used again";
}

}  // namespace
}  // namespace tarnwell::feedback
