// The projectile marker: its first impact, and the impact test the damageables apply.

#include "core/events/payloads/CollisionEventPayload.h"
#include "tests/actors/CombatWorld.h"

namespace actors_test {
namespace {

using core::EventType;

// Lets a projectile meet other objects and checks the impact event, the projectile's end and the
// flags that mark it as spent. One flag belongs to the projectile's own collision handling, the
// other is set by the impact test that damageables call, and neither sets the other.
class BallisticObjectTest : public CombatWorld {};

TEST_F(BallisticObjectTest, TheFirstImpactIsReportedOnceAndDestroysTheProjectile) {
    auto& wall = Object("Rock.GameObject", {0, 1, 0});
    auto& wallBox = wall.AddComponent<engine::BoxCollider>();
    wallBox.SetSize({2, 2, 0.2f});
    engine::GameObject& bolt = Projectile("Bolt.projectile", {0, 1, -3}, {0, 0, 20});
    // The handle empties when the object is destroyed, while the reference would dangle, so after
    // the steps only the handle may be used.
    engine::Handle<engine::GameObject> handle = &bolt;
    Steps(20);
    EXPECT_EQ(Count(EventType::ProjectileImpact), 1);
    EXPECT_FALSE(handle);
    const auto* impact = Last<core::CollisionEventPayload>(EventType::ProjectileImpact);
    ASSERT_NE(impact, nullptr);
    EXPECT_EQ(impact->ObjectHit.Get(), &wall);
    EXPECT_NEAR(impact->CollisionPoint.z, -0.2f, 0.15f) << "the bolt's own centre at the contact";
    EXPECT_NEAR(impact->CollisionNormal.z, -1.0f, 0.05f) << "from the rock towards the bolt";
    EXPECT_FLOAT_EQ(impact->CollisionDamage, 0.0f);
    EXPECT_EQ(impact->ObjectHittingConfig, configs->GetConfigFor("Bolt.projectile"));
    EXPECT_EQ(impact->ObjectHitConfig, nullptr);
}

TEST_F(BallisticObjectTest, AnObjectOfItsOwnNameNeitherStopsNorReportsIt) {
    auto& twin = Object("Bolt.projectile", {0, 1, 0});
    twin.AddComponent<engine::BoxCollider>().SetSize({2, 2, 0.2f});
    // The bolt rests inside the other object's box, so they overlap from the start and only the
    // shared name keeps an impact from being reported.
    engine::GameObject& bolt = Projectile("Bolt.projectile", {0, 1, 0}, {0, 0, 0}, 0.2f);
    Steps(2);
    EXPECT_TRUE(bolt.Alive());
    EXPECT_FALSE(bolt.GetComponent<actors::BallisticObject>()->IsInternalDead());
    EXPECT_EQ(Count(EventType::ProjectileImpact), 0);
}

TEST_F(BallisticObjectTest, TheImpactTestMarksOnceAndPassesUnmarkedObjects) {
    auto& marked = Object("Bolt.projectile", {0, 0, 0});
    auto& marker = marked.AddComponent<actors::BallisticObject>(bus, configs);
    // The call both asks and marks: the first returns false and sets IsDead, so the second returns
    // true.
    EXPECT_FALSE(actors::HadEarlierImpact(marked));
    EXPECT_TRUE(marker.IsDead);
    EXPECT_FALSE(marker.IsInternalDead()) << "the two flags are separate";
    EXPECT_TRUE(actors::HadEarlierImpact(marked));
    auto& plain = Object("Sparks", {0, 0, 0});
    EXPECT_FALSE(actors::HadEarlierImpact(plain));
    // An object without the marker component has nowhere to keep the flag, so asking again still
    // gives false.
    EXPECT_FALSE(actors::HadEarlierImpact(plain));
}

}  // namespace
}  // namespace actors_test
