/*
 * Checks what event payloads hand to their listeners: the values a collision payload was built
 * with, and the concrete type behind a base pointer. The collision test needs a live world,
 * because its payload refers to game objects that the world may destroy while the payload lives
 * on.
 */
#include "core/events/payloads/CollisionEventPayload.h"
#include "core/events/payloads/GameObjectEventPayload.h"
#include "core/events/payloads/LevelProgressPayload.h"
#include "core/events/payloads/UnitActorEventPayload.h"
#include "engine/scene/World.h"
#include "tests/core/config/TestConfigurations.h"

#include <gtest/gtest.h>

namespace tarnwell::core {
namespace {

TEST(PayloadTest, CollisionPayloadReportsItsArgumentsAndNoMessage) {
    engine::World world;
    engine::GameObject& crate = world.CreateGameObject("Crate.gameObject");
    engine::GameObject& bullet = world.CreateGameObject("Pistol.projectile(Clone)");
    const testing::PistolConfig hitting;
    const testing::DefaultProjectileConfig hit;

    const CollisionEventPayload payload(&crate, &bullet, glm::vec3(1, 2, 3), glm::vec3(0, 1, 0), &hitting,
                                        &hit, nullptr, nullptr, 12.5f);
    EXPECT_EQ(payload.ObjectHit.Get(), &crate);
    EXPECT_EQ(payload.ObjectHitting.Get(), &bullet);
    EXPECT_EQ(payload.CollisionPoint, glm::vec3(1, 2, 3));
    EXPECT_EQ(payload.CollisionNormal, glm::vec3(0, 1, 0));
    EXPECT_EQ(payload.ObjectHittingConfig, &hitting);
    EXPECT_EQ(payload.ObjectHitConfig, &hit);
    EXPECT_FALSE(payload.InitiatedBy);
    EXPECT_FALSE(payload.Collider());
    EXPECT_FLOAT_EQ(payload.CollisionDamage, 12.5f);
    EXPECT_TRUE(payload.Message.empty());

    // The step lets the frame pass in which the destroyed crate goes. After it the handle tests
    // false, so a listener that keeps a payload must check its objects before use.
    world.Destroy(crate);
    world.Step(0.02f);
    EXPECT_FALSE(payload.ObjectHit) << "a destroyed object reads as none";
}

TEST(PayloadTest, ListenersTellPayloadsApartByType) {
    const std::shared_ptr<const IEventPayload> empty =
        std::make_shared<GameObjectEventPayload>(nullptr, nullptr, std::any(), nullptr, nullptr);
    const auto general = std::dynamic_pointer_cast<const GameObjectEventPayload>(empty);
    ASSERT_NE(general, nullptr);
    EXPECT_FALSE(general->GameObject);
    EXPECT_FALSE(general->PayloadContext.has_value());
    // A cast to a sibling type gives null and does not throw, so a listener can try one type after
    // another.
    EXPECT_EQ(std::dynamic_pointer_cast<const CollisionEventPayload>(empty), nullptr);

    auto progress = std::make_shared<LevelProgress>();
    const std::shared_ptr<const IEventPayload> saved = std::make_shared<LevelProgressPayload>(progress);
    // Points are set after the payload was built, so a payload holding a copy of the record would
    // not show the 9.
    progress->points = 9;
    EXPECT_EQ(std::dynamic_pointer_cast<const LevelProgressPayload>(saved)->Progress()->points, 9)
        << "the payload shares the repository's record";
    EXPECT_EQ(std::dynamic_pointer_cast<const UnitActorEventPayload>(saved), nullptr);
}

}  // namespace
}  // namespace tarnwell::core
