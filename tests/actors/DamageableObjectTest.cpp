// Damageable scenery: crates shot, struck, blown up and healed, through real contacts.

#include "core/events/payloads/CollisionEventPayload.h"
#include "core/events/payloads/GameObjectEventPayload.h"
#include "tests/actors/CombatWorld.h"

#include <algorithm>

namespace actors_test {
namespace {

using core::EventType;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

class DamageableObjectTest : public CombatWorld {};

TEST_F(DamageableObjectTest, ACrateKilledByOneSlugReportsTheHitItsLossAndThenItsLoot) {
    actors::DamageableObject& crate = Crate("Crate.GameObject", {0, 0.5f, 0}, 30.0f);
    Loot(crate);
    // The crate and slug are gone after the steps, so handles are taken beforehand. They test
    // false once their object is destroyed, where a reference would dangle.
    engine::Handle<engine::GameObject> crateHandle = &crate.Owner();
    engine::Handle<engine::GameObject> slug =
        &Projectile("Slug.projectile(Clone)", {0, 0.5f, -4}, {0, 0, 25});
    // The slug has 4 - 0.5 - 0.1 = 3.4 m to go before it touches the crate, which takes 0.136 s at
    // 25 m/s. The steps must cover at least that.
    Steps(20);
    // The projectile's own impact report is filtered out, so its place among the crate's events is
    // left open.
    std::vector<std::string> order;
    for (const std::string& line : Journal()) {
        if (line != "ProjectileImpact")
            order.push_back(line);
    }
    EXPECT_THAT(order, ElementsAre("ObjectHit", "TargetLost", "ObjectDestroyed", "GenerateLoot 30"));
    const auto* hit = Last<core::CollisionEventPayload>(EventType::ObjectHit);
    ASSERT_NE(hit, nullptr);
    EXPECT_FLOAT_EQ(hit->CollisionDamage, 30.0f);
    // Configurations are found by the name without "(Clone)": the slug object carries the suffix,
    // yet its configuration is that of "Slug.projectile".
    EXPECT_EQ(hit->ObjectHitConfig, configs->GetConfigFor("Crate.GameObject"));
    EXPECT_EQ(hit->ObjectHittingConfig, configs->GetConfigFor("Slug.projectile"));
    const auto* lost = Last<core::GameObjectEventPayload>(EventType::ObjectDestroyed);
    ASSERT_NE(lost, nullptr);
    EXPECT_EQ(lost->Config, configs->GetConfigFor("Crate.GameObject"));
    EXPECT_FALSE(crateHandle) << "destroyed at the end of the frame it died";
    EXPECT_FALSE(slug);
}

// The crates' inner faces lie at x = -0.1 and 0.1, so a resting ball of radius 0.2 overlaps both
// from the start.
TEST_F(DamageableObjectTest, OneSlugTouchingTwoCratesInOneStepDamagesOnlyTheFirst) {
    actors::DamageableObject& left = Crate("Crate.GameObject", {-0.6f, 0.5f, 0}, 50.0f);
    actors::DamageableObject& right = Crate("Crate.GameObject", {0.6f, 0.5f, 0}, 50.0f);
    Projectile("Slug.projectile(Clone)", {0, 0.5f, 0}, {0, 0, 0}, 0.2f);
    Steps(1);
    // Which crate is struck first is not fixed, so the sum is checked: 50 + 50 - 30 = 70. A second
    // hit would give 40.
    EXPECT_FLOAT_EQ(left.Health() + right.Health(), 70.0f);
    EXPECT_EQ(Count(EventType::ObjectHit), 1);
}

// Both bolts touch the crate in the same step. The first takes all 10 health, and the second must
// cause no further hit, loss or loot although the object still exists until the frame ends.
TEST_F(DamageableObjectTest, ACrateDeadEarlierInTheFrameReportsNoMoreHits) {
    actors::DamageableObject& crate = Crate("Crate.GameObject", {0, 0.5f, 0}, 10.0f);
    Loot(crate);
    Projectile("Bolt.projectile(Clone)", {-0.2f, 0.5f, 0}, {0, 0, 0}, 0.2f);
    Projectile("Bolt.projectile(Clone)", {0.2f, 0.5f, 0}, {0, 0, 0}, 0.2f);
    Steps(1);
    EXPECT_EQ(Count(EventType::ObjectHit), 1);
    EXPECT_EQ(Count(EventType::ObjectDestroyed), 1);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "GenerateLoot 10"), 1);
}

// The shuriken has both kinds of settings, so a single contact costs 5 + 7 = 12 and leaves 18 of
// 30.
TEST_F(DamageableObjectTest, AProjectileThatIsAlsoAWeaponDealsBothAndIsReportedTwice) {
    actors::DamageableObject& crate = Crate("Crate.GameObject", {0, 0.5f, 0}, 30.0f);
    Projectile("Shuriken.projectile(Clone)", {0, 0.5f, 0}, {0, 0, 0}, 0.2f);
    Steps(1);
    EXPECT_FLOAT_EQ(crate.Health(), 18.0f);
    std::vector<float> damages;
    for (const Heard& h : heard) {
        if (h.type == EventType::ObjectHit)
            damages.push_back(dynamic_cast<const core::CollisionEventPayload&>(*h.payload).CollisionDamage);
    }
    // The projectile's damage is reported before the weapon's.
    EXPECT_THAT(damages, ElementsAre(5.0f, 7.0f));
}

// The balls are built by hand without the BallisticObject that Projectile would add, so if one
// disappears, the contact with the crate caused it.
TEST_F(DamageableObjectTest, ProjectileContactsThatAreIgnored) {
    struct Case {
        const char* name;
        const char* projectile;
        bool inactive;
    };
    // The marker is matched with its case, so "Projectile" does not count. "Pebble.projectile" has
    // the right marker but no entry in the catalogue.
    const Case cases[] = {
        {"inactive target", "Bolt.projectile(Clone)", true},
        {"not a projectile", "Bolt.weapon(Clone)", false},
        {"kind marker in the wrong case", "Bolt.Projectile(Clone)", false},
        {"no configuration, left alone", "Pebble.projectile", false},
    };
    float x = 0.0f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Moves x on by 5 before the ball below uses it, so each pair stands clear of the balls
        // left over from earlier cases.
        actors::DamageableObject& crate = Crate("Crate.GameObject", {x += 5.0f, 0.5f, 0});
        crate.SetIsActiveTarget(!c.inactive);
        auto& ball = Object(c.projectile, {x, 0.5f, 0});
        ball.AddComponent<engine::SphereCollider>().SetRadius(0.2f);
        ball.AddComponent<engine::Rigidbody>().SetUseGravity(false);
        engine::Handle<engine::GameObject> handle = &ball;
        Steps(1);
        EXPECT_FLOAT_EQ(crate.Health(), 30.0f);
        // The count runs on over all cases, so a wrong hit in one case shows up in the later ones
        // as well.
        EXPECT_EQ(Count(EventType::ObjectHit), 0);
        EXPECT_TRUE(handle) << "nothing destroys it";
    }
}

// Covers what force does to a crate with and without a body, and that neither force nor healing
// alters its health.
TEST_F(DamageableObjectTest, AnExplosionThrowsTheCrateWithoutHurtingItAndHealingDoesNothing) {
    Floor();
    actors::DamageableObject& crate = Crate("Crate.GameObject", {0, 0.5f, 0}, 30.0f);
    auto* body = crate.Owner().GetComponent<engine::Rigidbody>();
    crate.TakeExplosiveForce(0.0f, {-1, 0, 0}, 5.0f);
    EXPECT_TRUE(body->IsKinematic()) << "no force, no throw";
    // A positive force releases the body from its kinematic state and turns gravity on. The blast
    // is at x = -1, so the crate must fly towards positive x.
    crate.TakeExplosiveForce(8.0f, {-1, 0, 0}, 5.0f);
    EXPECT_FALSE(body->IsKinematic());
    EXPECT_TRUE(body->UseGravity());
    Steps(10);
    const glm::vec3 moved = crate.GetTransform().Position();
    EXPECT_GT(moved.x, 0.3f) << "thrown away from the blast";
    EXPECT_GT(moved.y, 0.6f) << "and lifted";
    EXPECT_FLOAT_EQ(crate.Health(), 30.0f);
    // The target position follows the thrown crate and is not the place where it was set up.
    EXPECT_EQ(crate.GetTargetPosition(), moved);
    EXPECT_EQ(crate.GetTargetTransform(), &crate.GetTransform());

    // 30 - 12 leaves 18, and restoring the same 12 must leave it at 18. InitialHealth keeps the
    // starting value.
    crate.TakeDamage(12.0f);
    crate.RestoreHealth(12.0f);
    crate.RestoreShield(12.0f);
    EXPECT_FLOAT_EQ(crate.Health(), 18.0f);
    EXPECT_FLOAT_EQ(crate.Shield(), 0.0f);
    EXPECT_FLOAT_EQ(crate.InitialHealth, 30.0f);

    // Without a body an explosion does nothing at all.
    actors::DamageableObject& wall = Crate("Crate.GameObject", {5, 0.5f, 0}, 30.0f);
    // The body is removed after Init, so the wall is an ordinary crate in every other way.
    wall.Owner().RemoveComponent(*wall.Owner().GetComponent<engine::Rigidbody>());
    wall.TakeExplosiveForce(8.0f, {4, 0, 0}, 5.0f);
    EXPECT_FLOAT_EQ(wall.Health(), 30.0f);
}

// Layer 0 stands at 0.0, half a swing from the nearest blow, so a hit can come only from the time
// on layer 1.
TEST_F(DamageableObjectTest, MeleeHitsOnlyStrictlyWithinTheTolerance) {
    struct Case {
        const char* name;
        float upperTime;
        bool hit;
    };
    // The blow is at 0.5 with tolerance 0.25. These fractions are exact in binary, so 0.75 lies
    // precisely on the limit and rounding cannot decide the case.
    const Case cases[] = {{"inside", 0.375f, true}, {"at the tolerance", 0.75f, false}};
    float x = 0.0f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The count must start at zero for each case, since it is compared with 0 or 1.
        Forget();
        actors::DamageableObject& crate = Crate("Crate.GameObject", {x += 6.0f, 0.5f, 1});
        // The wielder is 0.5 m below ground level and 1 m behind the crate, which brings the blade
        // to the crate's centre.
        engine::GameObject& wielder =
            Wielder("Hero.PlayerUnitActor", {x, -0.5f, 0}, "Axe.weapon", {0.0f, c.upperTime});
        Steps(1);
        EXPECT_EQ(Count(EventType::ObjectHit), c.hit ? 1 : 0);
        // A hit takes the axe's 7 from 30 and leaves 23.
        EXPECT_FLOAT_EQ(crate.Health(), c.hit ? 23.0f : 30.0f);
        // A miss raises no event, so there is no payload to look at.
        if (!c.hit)
            continue;
        const auto* hit = Last<core::CollisionEventPayload>(EventType::ObjectHit);
        ASSERT_NE(hit, nullptr);
        auto* blade = wielder.Find("Hand/Axe.weapon")->GetComponent<engine::BoxCollider>();
        EXPECT_EQ(hit->Collider().Get(), blade);
        EXPECT_EQ(hit->CollisionPoint, blade->ClosestPointOnBounds(crate.GetTransform().Position()));
        EXPECT_EQ(hit->CollisionNormal, crate.GetTransform().Forward());
    }
}

TEST_F(DamageableObjectTest, AWeaponWhoseLayerCannotBeReadStrikesNeitherCratesNorActors) {
    actors::DamageableObject& crate = Crate("Crate.GameObject", {6.0f, 0.5f, 1});
    actors::UnitActor& actor = Actor("Trooper.Enemy", {12.0f, 0, 1});
    // Every layer stands at a striking moment: only the unreadable layer keeps the blow back.
    Wielder("Hero.PlayerUnitActor", {6.0f, -0.5f, 0}, "Machete.weapon", {0.5f, 0.5f, 0.5f});
    // Here the wielder stands at y = 0, which holds the blade at y = 1, the middle of the actor's
    // capsule.
    Wielder("Hero.PlayerUnitActor", {12.0f, 0, 0}, "Machete.weapon", {0.5f, 0.5f, 0.5f});
    Steps(1);
    EXPECT_EQ(Count(EventType::ObjectHit), 0);
    EXPECT_FLOAT_EQ(crate.Health(), 30.0f);
    EXPECT_FLOAT_EQ(actor.Health(), 20.0f);
    // There are two wielders, so at least two complaints are expected. They also show that the
    // layer was looked up and that the blades did not simply miss.
    EXPECT_GE(log.Count("AnimationLayerIndex is of the wrong type"), 2u);
}

// Calls the particle handler directly, so no emitter or step is involved and each call stands for
// one particle's contact.
TEST_F(DamageableObjectTest, ParticlesDealTheirDamageOrThreeAndSparePlayerNamedObjects) {
    actors::DamageableObject& crate = Crate("Crate.GameObject", {0, 0.5f, 0}, 30.0f);
    auto& bolts = Object("Bolt.projectile", {0, 1, 0});
    auto& sparks = Object("Sparks", {0, 1, 0});
    crate.OnParticleCollision(bolts);
    crate.OnParticleCollision(sparks);
    // The bolt deals its configured 10. Sparks has no catalogue entry and deals 3, so 30 - 10 - 3
    // = 17.
    EXPECT_FLOAT_EQ(crate.Health(), 17.0f);
    EXPECT_EQ(Count(EventType::ObjectHit), 2);
    const auto* hit = Last<core::CollisionEventPayload>(EventType::ObjectHit);
    ASSERT_NE(hit, nullptr);
    EXPECT_FLOAT_EQ(hit->CollisionDamage, 3.0f);
    // The contact point reported is the position of the emitting object.
    EXPECT_EQ(hit->CollisionPoint, sparks.GetTransform().Position());

    // The same bolts that hurt the crate leave this one at full health; the name decides.
    actors::DamageableObject& shield = Crate("PlayerShield", {4, 0.5f, 0}, 30.0f);
    shield.OnParticleCollision(bolts);
    EXPECT_FLOAT_EQ(shield.Health(), 30.0f);

    // Killed by particles, the crate reports no hit it did not take.
    crate.TakeDamage(17.0f);
    // Clears what the killing blow reported. No step runs in between, so the dead crate still
    // exists and can receive the call below.
    Forget();
    crate.OnParticleCollision(sparks);
    EXPECT_THAT(Journal(), IsEmpty());
}

}  // namespace
}  // namespace actors_test
