// Shots in the real "Level" scene come from the scene's object pool: a spent projectile goes back
// and is handed out again, and in each later use it flies, hits and damages as a new one does.

#include "actors/BallisticObject.h"
#include "actors/UnitActor.h"
#include "core/events/payloads/CollisionEventPayload.h"
#include "engine/physics/Rigidbody.h"
#include "tests/level/LevelRun.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace tarnwell;
using tarnwell_testing::LevelRun;

struct Hit {
    const engine::GameObject* projectile = nullptr;
    const engine::Collider* collider = nullptr;  // of the one hit, which weighs the damage
    const core::IPrefabConfiguration* shot = nullptr;
    float damage = 0.0f;
    bool laterUse = false;  // the projectile had already hit in an earlier use
};

TEST(ProjectilePoolTest, LaterVolleysReuseSpentProjectilesThatHitAndDamageAsNewOnesDo) {
    LevelRun run;
    auto level = tarnwell_testing::EmptyLevel("Pool");
    for (std::size_t r = 0; r < 29; ++r)
        for (std::size_t c = 0; c < 29; ++c) level->Map().At(r, c) = "Default.terrain";
    level->Enemies().At(14, 14) = "PlayerCyberPunk.PlayerUnitActor";
    level->Enemies().At(14, 18) = "EnemyDroid.unitActor";
    level->Enemies().At(18, 14) = "EnemyDroid.unitActor";
    run.Save(*level);
    ASSERT_TRUE(run.Open("Pool", "Tests"));
    engine::World& world = run.test.world;
    // Everyone fights on for the whole run.
    for (auto* actor : world.FindObjectsOfType<actors::UnitActor>()) actor->InitialiseHealth(1.0e9f, 0.0f);

    std::vector<Hit> hits;
    std::set<const engine::GameObject*> hitBefore;
    int fired = 0;
    run.bus->StartListening(
        core::EventType::ObjectHit,
        core::EventListener::FromClosure([&](const core::EventPayloadPtr& payload) {
            const auto* hit = dynamic_cast<const core::CollisionEventPayload*>(payload.get());
            const engine::GameObject* by = hit != nullptr ? hit->ObjectHitting.Get() : nullptr;
            if (by == nullptr || by->GetComponent<actors::BallisticObject>() == nullptr)
                return;
            hits.push_back({by, hit->Collider().Get(), hit->ObjectHittingConfig, hit->CollisionDamage,
                            !hitBefore.insert(by).second});
        }));
    run.bus->StartListening(core::EventType::WeaponFired,
                            core::EventListener::FromClosure([&](const core::EventPayloadPtr&) { ++fired; }));

    // Each projectile's uses, counted as it comes on, and the top speed of first and later uses
    // of each kind.
    std::map<const engine::GameObject*, int> uses;
    std::map<const engine::GameObject*, bool> wasOn;
    std::map<std::string, std::array<float, 2>> topSpeed;
    for (int step = 0; step < 500; ++step) {
        run.test.Steps(1);
        for (auto* marker : world.FindObjectsOfType<actors::BallisticObject>(true)) {
            const engine::GameObject& projectile = marker->Owner();
            const bool on = projectile.ActiveInHierarchy();
            if (on && !wasOn[&projectile])
                ++uses[&projectile];
            wasOn[&projectile] = on;
            const auto* body = projectile.GetComponent<engine::Rigidbody>();
            if (!on || body == nullptr)
                continue;
            float& top = topSpeed[projectile.Name()][uses[&projectile] > 1 ? 1 : 0];
            top = std::max(top, glm::length(body->Velocity()));
        }
    }
    const std::size_t made = world.FindObjectsOfType<actors::BallisticObject>(true).size();
    ASSERT_GT(fired, 10);
    EXPECT_LT(made * 2, static_cast<std::size_t>(fired)) << "most shots reuse a spent projectile";
    // A projectile damages once a use: a second hit by the same one is a later use.
    int laterHits = 0;
    for (const Hit& hit : hits) laterHits += hit.laterUse ? 1 : 0;
    EXPECT_GT(laterHits, 0);

    // Fresh and reused projectiles of one kind deal the same damage to the same collider.
    std::map<std::pair<const engine::Collider*, const core::IPrefabConfiguration*>, std::set<float>> damages;
    std::set<std::pair<const engine::Collider*, const core::IPrefabConfiguration*>> fresh, reused;
    for (const Hit& hit : hits) {
        const auto key = std::make_pair(hit.collider, hit.shot);
        damages[key].insert(hit.damage);
        (hit.laterUse ? reused : fresh).insert(key);
    }
    int compared = 0;
    for (const auto& [key, seen] : damages) {
        EXPECT_EQ(seen.size(), 1u) << "one damage per kind and collider";
        compared += fresh.contains(key) && reused.contains(key) ? 1 : 0;
    }
    EXPECT_GT(compared, 0) << "a fresh and a reused projectile hit the same collider";
    // A reused projectile is launched from rest: it flies no faster than new ones of its kind.
    int kinds = 0;
    for (const auto& [name, top] : topSpeed) {
        if (top[0] <= 0.0f || top[1] <= 0.0f)
            continue;
        ++kinds;
        EXPECT_LE(top[1], top[0] * 1.01f) << name;
    }
    EXPECT_GT(kinds, 0);
}

}  // namespace
