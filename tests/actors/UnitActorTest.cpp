// A unit actor's damage and death, through real contacts where the engine delivers them.

#include "actors/Movable.h"
#include "core/events/payloads/CollisionEventPayload.h"
#include "core/events/payloads/DamageEventPayload.h"
#include "core/events/payloads/GameObjectEventPayload.h"
#include "tests/actors/CombatWorld.h"

#include <any>

namespace actors_test {
namespace {

using core::EventType;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The tests put actors, projectiles, weapons and emitters into a shared world, then either call
// the actor directly or advance physics so that contacts arrive by themselves. What the actor did
// is read back from three records: its own values, the events heard in order, and the log.
// Forget() separates a test's setup from the part being judged, so events from creation or an
// earlier case do not count. Effects that need simulated time, such as contacts and delayed
// destruction, show up after Steps(), where 50 steps make one second.
class UnitActorTest : public CombatWorld {};

TEST_F(UnitActorTest, ShieldTakesTheHitFirstAndOnlyTheKillingHitDies) {
    struct Case {
        const char* name;
        float shield, health, damage;
        float shieldAfter, healthAfter;
        // One flag drives four checks: the return value of TakeDamage, IsDead(), the missing
        // capsule, and which events are expected.
        bool killed;
        // The order matters, since the journal is compared as a whole list. DropDamageLoot is
        // expected when the hit leaves the shield at zero, so 4 against a shield of 10 raises
        // none, while 10 against 10 does, although health is untouched.
        std::vector<std::string> journal;
    };
    // In the last case the shield of 5 absorbs part of the 30, and the remaining 25 exceeds the
    // health of 20. Health is expected to stop at 0 and not to go to -5.
    const Case cases[] = {
        {"shield used up exactly", 10, 20, 10, 0, 20, false, {"DropDamageLoot", "UnitActorHit"}},
        {"shield holds", 10, 20, 4, 6, 20, false, {"UnitActorHit"}},
        {"no shield", 0, 20, 5, 0, 15, false, {"DropDamageLoot", "UnitActorHit"}},
        {"through the shield to death",
         5,
         20,
         30,
         0,
         0,
         true,
         {"DropDamageLoot", "TargetLost", "UnitActorDeath", "GenerateLoot 30"}},
    };
    float x = 0.0f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Forget();
        // Actors of earlier cases stay in the world, so each new one stands 5 m further along x,
        // where their capsules cannot touch.
        actors::UnitActor& actor = Actor("Trooper.Enemy", {x += 5.0f, 0, 0}, c.health, c.shield);
        // The loot entries in the journal depend on this call. The player in the next test is hit
        // without a shield and without this setup, and no DropDamageLoot is expected there.
        Loot(actor);
        EXPECT_EQ(actor.TakeDamage(c.damage), c.killed);
        EXPECT_FLOAT_EQ(actor.Shield(), c.shieldAfter);
        EXPECT_FLOAT_EQ(actor.Health(), c.healthAfter);
        EXPECT_EQ(actor.IsDead(), c.killed);
        EXPECT_EQ(Journal(), c.journal);
        // The capsule is looked up after a step, which gives a removal put off to the end of a
        // frame time to happen.
        Steps(1);
        EXPECT_EQ(actor.Owner().GetComponent<engine::CapsuleCollider>() == nullptr, c.killed)
            << "the capsule goes with the loot";
        if (!c.killed) {
            const auto* hit = Last<core::GameObjectEventPayload>(EventType::UnitActorHit);
            // A failed ASSERT leaves the whole test, not just this case, so the pointer is never
            // followed when null and the remaining cases do not run.
            ASSERT_NE(hit, nullptr);
            EXPECT_EQ(hit->GameObject.Get(), &actor.Owner());
            EXPECT_EQ(hit->Config, configs->GetConfigFor("Trooper.Enemy"));
            EXPECT_EQ(hit->InitiatedBy().Get(), &actor);
            // The context is the full incoming damage, not the health lost: with 4 against a
            // shield of 10 it is 4, though health stays at 20. any_cast throws if the payload
            // holds any type other than float.
            EXPECT_FLOAT_EQ(std::any_cast<float>(hit->PayloadContext), c.damage);
            EXPECT_EQ(hit->Parent.Get(), nullptr);
            continue;
        }
        // Dead: every later hit is refused without a sound.
        Forget();
        // True means that this very hit killed, so a hit on a dead actor answers false, just like
        // one it survives.
        EXPECT_FALSE(actor.TakeDamage(10.0f));
        actor.TakeExplosiveForce(3.0f, {}, 1.0f);
        EXPECT_THAT(Journal(), IsEmpty());
        EXPECT_FLOAT_EQ(actor.Health(), 0.0f);
    }
}

TEST_F(UnitActorTest, DeathRaisesItsEventsByDelayAndTagAndDestroysAfterTheDelay) {
    // The player without a destroy delay: only PlayerDeath, and the object stays.
    actors::UnitActor& hero =
        Actor("Hero.PlayerUnitActor", {0, 0, 0}, 10, 0, actors::UnitActor::kNeverDestroy, "Player");
    // 10 - 4 leaves 6, and the next hit of exactly 6 kills: reaching zero is enough, health need
    // not be exceeded.
    EXPECT_FALSE(hero.TakeDamage(4.0f));
    EXPECT_THAT(Journal(), ElementsAre("PlayerHit", "UnitActorHit"));
    Forget();
    EXPECT_TRUE(hero.TakeDamage(6.0f));
    EXPECT_THAT(Journal(), ElementsAre("PlayerDeath"));
    // 200 steps are 4 s, well beyond the 0.5 s delay used for the second player.
    Steps(200);
    EXPECT_TRUE(hero.Alive());

    // The player with a delay: all three, the player's last.
    Forget();
    actors::UnitActor& second = Actor("Hero.PlayerUnitActor", {3, 0, 0}, 10, 0, 0.5f, "Player");
    second.TakeDamage(10.0f);
    EXPECT_THAT(Journal(), ElementsAre("TargetLost", "UnitActorDeath", "PlayerDeath"));
    const auto* death = Last<core::GameObjectEventPayload>(EventType::PlayerDeath);
    ASSERT_NE(death, nullptr);
    EXPECT_EQ(death->GameObject.Get(), &second.Owner());
    // A death carries no context, unlike a hit, whose context is the damage. A listener must check
    // has_value() before casting.
    EXPECT_FALSE(death->PayloadContext.has_value());
    EXPECT_EQ(death->InitiatedBy().Get(), &second);
    // The handle turns false once the object is gone. The reference `second` would dangle by then,
    // so nothing after the steps may use it.
    engine::Handle<engine::GameObject> body = &second.Owner();
    // At 0.02 s a step, 20 steps reach 0.4 s and the next 10 reach 0.6 s, which brackets the 0.5 s
    // delay without depending on the exact step of the destruction.
    Steps(20);
    EXPECT_TRUE(body) << "still there 0.4 s after death";
    Steps(10);
    EXPECT_FALSE(body) << "gone after the 0.5 s delay";
    EXPECT_TRUE(log.Contains("Killing unit actor"));
    EXPECT_TRUE(log.Contains("Destroyed unit actor"));
}

TEST_F(UnitActorTest, DeathShowsOnTheAnimatorAndStopsItsUpperLayers) {
    actors::UnitActor& actor = Actor("Trooper.Enemy", {0, 0, 0});
    // The animator joins an actor that is already set up, which is why Init has to run again
    // before the actor can use it.
    auto& animator = actor.Owner().AddComponent<engine::Animator>();
    animator.SetController(SwingController());
    actor.Init(20.0f, 2.0f, 0.0f, 0.0f, 0.0f);  // caches the animator
    // Both upper layers are raised to full weight first, so that the zeros below can only come
    // from the death. The base layer must keep its weight, or the death pose would not show.
    animator.SetLayerWeight(1, 1.0f);
    animator.SetLayerWeight(2, 1.0f);
    actor.TakeDamage(25.0f);
    EXPECT_TRUE(animator.GetBool("IsDead"));
    EXPECT_FLOAT_EQ(animator.GetLayerWeight(0), 1.0f);
    EXPECT_FLOAT_EQ(animator.GetLayerWeight(1), 0.0f);
    EXPECT_FLOAT_EQ(animator.GetLayerWeight(2), 0.0f);
}

TEST_F(UnitActorTest, DeathFreezesTheActorButAHitThatLeavesItStandingDoesNot) {
    actors::UnitActor& actor = Actor("Trooper.Enemy", {0, 0, 0}, 20.0f);
    // No Init follows the adding of Movable, so the freeze has to reach a component that joined
    // after the actor was set up.
    auto& movable = actor.Owner().AddComponent<actors::Movable>();
    actor.TakeDamage(5.0f);
    EXPECT_TRUE(movable.CanMove());
    // The first hit left 15 of 20, so this one brings health to exactly zero.
    actor.TakeDamage(15.0f);
    EXPECT_FALSE(movable.CanMove());
}

TEST_F(UnitActorTest, InitTakesMaximaAboveZeroAndRestoresStopAtThemAndNotOnTheDead) {
    actors::UnitActor& actor = Actor("Trooper.Enemy", {0, 0, 0});
    // The last two arguments are the maxima for shield and health. At zero they give way to the
    // starting values, so the ceilings become 20 and 5.
    actor.Init(20.0f, 2.0f, 5.0f, 0.0f, 0.0f);
    EXPECT_FLOAT_EQ(actor.InitialHealth, 20.0f);
    EXPECT_FLOAT_EQ(actor.InitialShield, 5.0f);
    const engine::Guid first = actor.Id();
    // With maxima above zero the ceilings become 50 and 8, while the shield still starts at 5.
    // InitialHealth and InitialShield therefore hold the limits for restoring, not the starting
    // values.
    actor.Init(20.0f, 2.0f, 5.0f, 8.0f, 50.0f);
    EXPECT_FLOAT_EQ(actor.InitialHealth, 50.0f);
    EXPECT_FLOAT_EQ(actor.InitialShield, 8.0f);
    // Every Init here gives a new, non-empty id, so an id remembered from before a second Init no
    // longer matches the actor.
    EXPECT_NE(actor.Id(), first);
    EXPECT_NE(actor.Id(), engine::Guid());
    EXPECT_TRUE(actor.IsActiveTarget());

    // Health stops at its ceiling of 50 although 100 is asked for. The shield goes from 5 to 6,
    // below its ceiling of 8, which shows that a small restore is added and does not fill it up.
    actor.RestoreHealth(100.0f);
    actor.RestoreShield(1.0f);
    EXPECT_FLOAT_EQ(actor.Health(), 50.0f);
    EXPECT_FLOAT_EQ(actor.Shield(), 6.0f);
    EXPECT_THAT(Journal(), ElementsAre("ObjectHealed", "ObjectHealed"));
    // Both restores raise the same event type, so the last one is the shield's.
    const auto* healed = Last<core::DamageEventPayload>(EventType::ObjectHealed);
    ASSERT_NE(healed, nullptr);
    EXPECT_FLOAT_EQ(healed->Damage, 1.0f) << "the amount asked for";
    EXPECT_EQ(healed->DamagedGameObject.Get(), &actor.Owner());
    EXPECT_EQ(healed->InitiatedBy.Get(), &actor.Owner());

    // 100 exceeds the 6 of shield and 50 of health together, so the actor is dead before the
    // restores that must not revive it.
    actor.TakeDamage(100.0f);
    Forget();
    actor.RestoreHealth(10.0f);
    actor.RestoreShield(10.0f);
    EXPECT_FLOAT_EQ(actor.Health(), 0.0f);
    EXPECT_FLOAT_EQ(actor.Shield(), 0.0f);
    EXPECT_TRUE(actor.IsDead());
    EXPECT_THAT(Journal(), IsEmpty());
}

TEST_F(UnitActorTest, AnInactiveTargetTakesNothingAndExplosionsHitFiveTimesTheirForce) {
    actors::UnitActor& actor = Actor("Trooper.Enemy", {0, 0, 0}, 30.0f, 5.0f);
    actor.SetIsActiveTarget(false);
    // 50 would be enough to kill through 5 of shield and 30 of health, so unchanged health shows
    // that the hit was refused whole. The missing log line shows that the refusal comes before the
    // damage is reported.
    EXPECT_FALSE(actor.TakeDamage(50.0f));
    EXPECT_FLOAT_EQ(actor.Health(), 30.0f);
    EXPECT_FALSE(log.Contains("Actor taking damage"));
    actor.SetIsActiveTarget(true);
    // Origin and radius play no part: far away and tiny still deals the whole damage.
    actor.TakeExplosiveForce(4.0f, {100, 0, 100}, 0.1f);
    // A force of 4 makes 20 damage: the shield takes 5, and the other 15 bring health from 30 to
    // 15.
    EXPECT_FLOAT_EQ(actor.Shield(), 0.0f);
    EXPECT_FLOAT_EQ(actor.Health(), 15.0f);
}

TEST_F(UnitActorTest, WeightingPicksTheZoneNearestInHeightTiesGoingToTheLaterEntry) {
    // The actor stands at a height of 5 m, so zone heights must be compared in world space. At
    // height 0 a mix-up of local and world heights would go unnoticed.
    actors::UnitActor& trooper = Actor("Trooper.Enemy", {0, 5, 0});
    const auto* trooperConfig = configs->GetConfigFor("Trooper.Enemy");
    struct Case {
        const char* name;
        const core::IPrefabConfiguration* config;
        float contactY;  // above the feet
        float expected;  // of 10
    };
    // The actor stays the same while the configuration changes: zones are named by the
    // configuration and looked up below the actor. With no usable zone the damage stays at 10, a
    // factor of 1. Otherwise the nearest zone's factor applies, for example 2 at the head and 1.3
    // at the neck.
    const Case cases[] = {
        {"head", trooperConfig, kHeadY, 20.0f},
        {"just below the head", trooperConfig, kHeadY - 0.05f, 20.0f},
        {"neck", trooperConfig, kNeckY + 0.1f, 13.0f},
        {"spine, horizontal place plays no part", trooperConfig, kSpineY, 10.0f},
        {"both hands at once: the later one", trooperConfig, kHandsY, 7.5f},
        {"no zone exists below the actor", configs->GetConfigFor("Drone.Enemy"), kHeadY, 10.0f},
        {"no damagable settings", configs->GetConfigFor("Mule.Enemy"), kHeadY, 10.0f},
        {"no configuration", nullptr, kHeadY, 10.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The contact lies 3 m and 2 m to the side of the actor, so a distance measured in three
        // dimensions could pick other zones than height alone.
        EXPECT_FLOAT_EQ(trooper.GetWeightedDamage(10.0f, {3.0f, 5.0f + c.contactY, -2.0f}, c.config),
                        c.expected);
    }
}

TEST_F(UnitActorTest, TheAimPointIsTheDefaultTargetElseTheCapsuleTopAboveTheActor) {
    actors::UnitActor& trooper = Actor("Trooper.Enemy", {1, 5, 2});
    // The trooper's target is a child object, and position and transform agree on it.
    EXPECT_EQ(trooper.GetTargetPosition(), trooper.Owner().Find("Hips/Spine")->GetTransform().Position());
    EXPECT_EQ(trooper.GetTargetTransform(), &trooper.Owner().Find("Hips/Spine")->GetTransform());

    // Standing 5 m up, the top of a 2 m capsule is at 7 m.
    actors::UnitActor& mule = Actor("Mule.Enemy", {1, 5, 2});
    EXPECT_EQ(mule.GetTargetPosition(), glm::vec3(1, 7, 2));
    // Without a named target the transform is the actor's own, at its feet, while the position is
    // the capsule top 2 m above. The two are not interchangeable.
    EXPECT_EQ(mule.GetTargetTransform(), &mule.GetTransform());

    actors::UnitActor& drone = Actor("Drone.Enemy", {-1, 3, 0});
    // Clearing the log first ties the message to this call and not to the creation of the drone.
    log.Clear();
    EXPECT_EQ(drone.GetTargetPosition(), glm::vec3(-1, 5, 0));
    EXPECT_TRUE(log.Contains("UnitActor: failed to locate target position Sensor on Drone.Enemy"));
    // A target that is named but not found still gives a position, 3 + 2 = 5 m up, but a null
    // transform, so callers of GetTargetTransform() must be ready for null.
    EXPECT_EQ(drone.GetTargetTransform(), nullptr);
}

TEST_F(UnitActorTest, FootstepsRaiseTheirEventsWithTheActorAsContext) {
    actors::UnitActor& trooper = Actor("Trooper.Enemy", {0, 0, 0});
    actors::UnitActor& mule = Actor("Mule.Enemy", {3, 0, 0});
    // Each actor steps twice, in turn: a payload served again must still name its own actor.
    const std::vector<std::pair<actors::UnitActor*, const char*>> steps = {{&trooper, "Trooper.Enemy"},
                                                                           {&mule, "Mule.Enemy"},
                                                                           {&trooper, "Trooper.Enemy"},
                                                                           {&mule, "Mule.Enemy"}};
    for (const auto& [actor, name] : steps) {
        actor->LeftFootstep();
        actor->RightFootstep();
    }
    // Four steps with two feet make eight events. The ASSERT also protects the loop, because a
    // ninth event would index steps[4], past the end.
    ASSERT_EQ(heard.size(), 2 * steps.size());
    for (std::size_t i = 0; i < heard.size(); ++i) {
        // Events come in pairs for each step: i = 4 and 5 both belong to steps[2], the trooper's
        // second turn. The payloads are examined only after all were raised, so one overwritten by
        // a later footstep would show the wrong actor.
        const auto& [actor, name] = steps[i / 2];
        SCOPED_TRACE(std::string(name) + " step " + std::to_string(i));
        EXPECT_EQ(heard[i].type, i % 2 == 0 ? EventType::OnLeftFootDown : EventType::OnRightFootDown);
        const auto* step = dynamic_cast<const core::GameObjectEventPayload*>(heard[i].payload.get());
        ASSERT_NE(step, nullptr);
        EXPECT_EQ(step->GameObject.Get(), &actor->Owner());
        EXPECT_EQ(step->Config, configs->GetConfigFor(name));
        // The cast must name the handle type exactly; asking for a raw pointer would throw.
        EXPECT_EQ(std::any_cast<engine::Handle<actors::UnitActor>>(step->PayloadContext).Get(), actor);
        // A footstep names nobody as its initiator, whereas a hit names the actor. The actor
        // travels in the context instead.
        EXPECT_EQ(step->InitiatedBy().Get(), nullptr);
        EXPECT_EQ(step->Parent.Get(), nullptr);
    }
}

// ----- contacts -----

TEST_F(UnitActorTest, AFiredBoltHitsTheCapsuleOnceWeightedByZone) {
    actors::UnitActor& actor = Actor("Trooper.Enemy", {0, 0, 0});
    // At 25 m/s the bolt covers 0.5 m a step, so the 3.5 m to the capsule's near side take about 7
    // of the 20 steps. The rest leave room for a second hit, which must not come.
    engine::GameObject& bolt = Projectile("Bolt.projectile(Clone)", {0, kSpineY, -4}, {0, 0, 25});
    engine::Handle<engine::GameObject> boltHandle = &bolt;
    Steps(20);
    EXPECT_FLOAT_EQ(actor.Health(), 10.0f) << "one spine hit of 10";
    EXPECT_EQ(Count(EventType::ObjectHit), 1);
    EXPECT_EQ(Count(EventType::UnitActorHit), 1);
    EXPECT_EQ(Count(EventType::ProjectileImpact), 1);
    EXPECT_FALSE(boltHandle) << "the bolt destroys itself";
    const auto* hit = Last<core::CollisionEventPayload>(EventType::ObjectHit);
    ASSERT_NE(hit, nullptr);
    EXPECT_EQ(hit->ObjectHit.Get(), &actor.Owner());
    EXPECT_FLOAT_EQ(hit->CollisionDamage, 10.0f);
    EXPECT_EQ(hit->Collider().Get(), actor.Owner().GetComponent<engine::CapsuleCollider>());
    // The object's name ends in "(Clone)", the configuration's does not, so the suffix must not
    // get in the way of the lookup.
    EXPECT_EQ(hit->ObjectHittingConfig, configs->GetConfigFor("Bolt.projectile"));
    EXPECT_EQ(hit->ObjectHitConfig, configs->GetConfigFor("Trooper.Enemy"));
    // The initiator is the actor that was hit, not the one who fired.
    EXPECT_EQ(hit->InitiatedBy.Get(), &actor);
    EXPECT_NEAR(hit->CollisionPoint.z, -0.5f, 0.1f) << "on the capsule's near side";
    EXPECT_NEAR(hit->CollisionPoint.y, kSpineY, 0.1f);
    EXPECT_TRUE(hit->Message.empty());
    EXPECT_TRUE(log.Contains("UnitActor: On Collision Damage"));
}

TEST_F(UnitActorTest, OneBoltTouchingTwoActorsInOneStepDamagesOnlyTheFirst) {
    // The centres are 1.2 m apart and the capsules have a radius of 0.5 m, so the actors do not
    // touch each other, but a bolt in the 0.2 m gap between them touches both.
    actors::UnitActor& left = Actor("Trooper.Enemy", {-0.6f, 0, 0});
    actors::UnitActor& right = Actor("Trooper.Enemy", {0.6f, 0, 0});
    Projectile("Bolt.projectile(Clone)", {0, kSpineY, 0}, {0, 0, 0}, 0.2f);
    Steps(1);
    // Two actors of 20 with one hit of 10 leave 30 together. The sum is checked because the order
    // in which physics reports the two contacts is not fixed.
    EXPECT_FLOAT_EQ(left.Health() + right.Health(), 30.0f);
    EXPECT_EQ(Count(EventType::ObjectHit), 1);
}

TEST_F(UnitActorTest, ProjectileContactsThatAreIgnored) {
    struct Case {
        const char* name;
        const char* projectile;
        const char* tag;
        bool dead, inactive, childOfActor;
    };
    const Case cases[] = {
        {"own tag", "Bolt.projectile(Clone)", "Enemy", false, false, false},
        {"dead actor", "Bolt.projectile(Clone)", "Untagged", true, false, false},
        {"inactive target", "Bolt.projectile(Clone)", "Untagged", false, true, false},
        {"fired from the actor itself", "Bolt.projectile(Clone)", "Untagged", false, false, true},
        {"kind marker in the wrong case", "Bolt.Projectile(Clone)", "Untagged", false, false, false},
        {"not a projectile", "Bolt.weapon", "Untagged", false, false, false},
    };
    float x = 0.0f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        actors::UnitActor& actor = Actor("Trooper.Enemy", {x += 5.0f, 0, 0}, 20.0f);
        // The kill comes before Forget(), so its own events are not counted as a reaction to the
        // bolt.
        if (c.dead)
            actor.TakeDamage(20.0f);
        // A dead actor is left an active target, so that case tests death alone.
        actor.SetIsActiveTarget(!c.inactive);
        Forget();
        // The bolt rests inside the capsule, so the contact arises in the first step. Tag and
        // parent are set before that step, since the contact handling reads them.
        engine::GameObject& bolt = Projectile(c.projectile, {x, kSpineY, 0}, {0, 0, 0}, 0.2f);
        bolt.SetTag(c.tag);
        if (c.childOfActor)
            bolt.SetParent(&actor.Owner());
        Steps(1);
        EXPECT_EQ(Count(EventType::ObjectHit), 0);
        EXPECT_EQ(Count(EventType::UnitActorHit), 0);
        // The dead actor's health is already 0, so the comparison with 20 holds for the living
        // ones.
        if (!c.dead) {
            EXPECT_FLOAT_EQ(actor.Health(), 20.0f);
        }
    }
}

TEST_F(UnitActorTest, AProjectileWithoutConfigurationIsDestroyedWithoutDamage) {
    actors::UnitActor& actor = Actor("Trooper.Enemy", {0, 0, 0});
    // The name carries the projectile marker but has no configuration behind it. Collider and body
    // are added by hand, and without gravity the pebble stays at spine height.
    auto& pebble = Object("Pebble.projectile", {0, kSpineY, 0});
    pebble.AddComponent<engine::SphereCollider>().SetRadius(0.2f);
    pebble.AddComponent<engine::Rigidbody>().SetUseGravity(false);
    engine::Handle<engine::GameObject> handle = &pebble;
    Steps(1);
    EXPECT_FALSE(handle);
    EXPECT_FLOAT_EQ(actor.Health(), 20.0f);
    EXPECT_THAT(Journal(), IsEmpty());
}

TEST_F(UnitActorTest, MeleeHitsOnlyStrictlyWithinTheToleranceOfAHitTime) {
    // Hit times 0.5 and 2.0, tolerance 0.25 (all exact in binary), read on layer 1 unless the
    // weapon names another.
    struct Case {
        const char* name;
        const char* weapon;
        std::vector<float> layerTimes;
        bool hit;
    };
    // The time is compared as it stands, not wrapped to one loop: 1.875 is 0.125 from 2.0 and
    // hits, while its fraction 0.875 would be 0.375 from 0.5 and miss. In the base layer case, 1.0
    // on layer 1 is 0.5 from the nearest hit time, though 0.5 on layer 0 would have hit.
    const Case cases[] = {
        {"inside the window", "Axe.weapon", {0.0f, 0.625f}, true},
        {"second loop's moment", "Axe.weapon", {0.0f, 1.875f}, true},
        {"exactly at the tolerance above", "Axe.weapon", {0.5f, 0.75f}, false},
        {"exactly at the tolerance below", "Axe.weapon", {0.5f, 0.25f}, false},
        {"the base layer's time does not count", "Axe.weapon", {0.5f, 1.0f}, false},
        {"a weapon that names layer 0", "Cleaver.weapon", {0.5f, 1.0f}, true},
        {"no weapon kind", "Axe.tool", {0.5f, 0.5f}, false},
        {"no weapon configuration", "Pick.weapon", {0.5f, 0.5f}, false},
    };
    float x = 0.0f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Forget();
        // Actor and wielder stand 1 m apart, and each pair 6 m from the last, so blades of earlier
        // cases cannot reach a later actor.
        actors::UnitActor& actor = Actor("Trooper.Enemy", {x += 6.0f, 0, 1});
        engine::GameObject& wielder = Wielder("Hero.PlayerUnitActor", {x, 0, 0}, c.weapon, c.layerTimes);
        Steps(1);
        EXPECT_EQ(Count(EventType::ObjectHit), c.hit ? 1 : 0);
        EXPECT_FLOAT_EQ(actor.Health(), c.hit ? 13.0f : 20.0f) << "7 on the spine";
        if (!c.hit)
            continue;
        const auto* hit = Last<core::CollisionEventPayload>(EventType::ObjectHit);
        ASSERT_NE(hit, nullptr);
        engine::GameObject* blade = wielder.Find(std::string("Hand/") + c.weapon);
        EXPECT_EQ(hit->ObjectHitting.Get(), blade);
        // For a melee hit the payload names the weapon's box, whereas for a bolt it names the
        // capsule of the actor that was hit.
        EXPECT_EQ(hit->Collider().Get(), blade->GetComponent<engine::BoxCollider>());
        // Point and normal are derived, not taken from a contact: the point of the blade's bounds
        // nearest to the actor's origin, and the actor's forward direction. Exact equality works
        // because neither moves between the hit and the check.
        EXPECT_EQ(hit->CollisionPoint, blade->GetComponent<engine::BoxCollider>()->ClosestPointOnBounds(
                                           actor.GetTransform().Position()));
        EXPECT_EQ(hit->CollisionNormal, actor.GetTransform().Forward());
        EXPECT_FLOAT_EQ(hit->CollisionDamage, 7.0f);
        EXPECT_EQ(hit->ObjectHittingConfig, configs->GetConfigFor(c.weapon));
    }
}

TEST_F(UnitActorTest, EmittedParticlesThatReachTheCapsuleDamageTheActor) {
    actors::UnitActor& actor = Actor("Trooper.Enemy", {0, 0, 3}, 20.0f);
    actor.Owner().SetLayer(16);  // the emitters stay on the default layer
    Emitter("Bolt.projectile", {0, kHeadY, 0}).Play();
    Emitter("Sparks", {0, kSpineY, 0}).Play();
    // 30 steps give the particles 0.6 s to cross the 3 m to the actor.
    Steps(30);
    EXPECT_FLOAT_EQ(actor.Health(), 7.0f) << "10 unweighted at the head, 3 without configuration";
    EXPECT_EQ(Count(EventType::ObjectHit), 2);
}

TEST_F(UnitActorTest, ParticlesDealTheirDamageUnweightedOrThreeAndOnlyReportTakenHits) {
    actors::UnitActor& actor = Actor("Trooper.Enemy", {0, 0, 0}, 20.0f);
    actor.Owner().SetLayer(16);
    auto& bolts = Object("Bolt.projectile", {0, kHeadY, 0});
    auto& sparks = Object("Sparks", {0, kHeadY, 0});
    auto& friendly = Object("Bolt.projectile", {0, 1, 0});
    // This object has the same name as the bolts, so the layer it shares with the actor is what
    // makes the difference.
    friendly.SetLayer(16);

    // The callback is called directly here, so the checks do not depend on the timing of emitted
    // particles.
    actor.OnParticleCollision(friendly);
    EXPECT_FLOAT_EQ(actor.Health(), 20.0f) << "same layer";
    actor.OnParticleCollision(bolts);
    EXPECT_FLOAT_EQ(actor.Health(), 10.0f) << "10, not doubled at the head";
    actor.OnParticleCollision(sparks);
    EXPECT_FLOAT_EQ(actor.Health(), 7.0f);
    // Three calls but two reports: the refused one on the same layer raises nothing.
    EXPECT_EQ(Count(EventType::ObjectHit), 2);
    const auto* hit = Last<core::CollisionEventPayload>(EventType::ObjectHit);
    ASSERT_NE(hit, nullptr);
    // Without a configuration the damage is a flat 3, and listeners receive a null configuration
    // for the hitting object.
    EXPECT_EQ(hit->ObjectHittingConfig, nullptr);
    // The particle callback passes just the object, so its position stands in for the contact
    // point.
    EXPECT_EQ(hit->CollisionPoint, sparks.GetTransform().Position());
    EXPECT_EQ(hit->Collider().Get(), actor.Owner().GetComponent<engine::Collider>());
    EXPECT_TRUE(log.Contains("UnitActor: On Particle Damage"));

    // A marked particle object hits once; a dead actor reports no more hits.
    auto& marked = Object("Bolt.projectile", {0, 1, 0});
    auto& marker = marked.AddComponent<actors::BallisticObject>(bus, configs);
    actor.OnParticleCollision(marked);
    actor.OnParticleCollision(marked);
    // The first hit uses up the marker. The actor had 7 left, so that same hit of 10 also kills
    // it.
    EXPECT_TRUE(marker.IsDead);
    EXPECT_TRUE(actor.IsDead());
    Forget();
    actor.OnParticleCollision(sparks);
    EXPECT_THAT(Journal(), IsEmpty());
}

}  // namespace
}  // namespace actors_test
