// The environment's bystander spawner and the spawning steps the enemy waves share with it.

#include "actors/ai/AISystem.h"
#include "core/config/IPrefabConfigurationProvider.h"
#include "core/contracts/actors/IDamageable.h"
#include "core/contracts/inventory/IInventory.h"
#include "core/contracts/inventory/IInventoryItemFactory.h"
#include "core/contracts/inventory/IInventorySlot.h"
#include "core/events/payloads/GameObjectEventPayload.h"
#include "core/levels/WaveObjectiveSettings.h"
#include "core/saves/WeaponInventoryItemMetaData.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavigationSystem.h"
#include "engine/scene/SharedRandom.h"
#include "engine/ui/Canvas.h"
#include "level/EnviromentPrefabSpawner.h"
#include "level/PrefabSpawner.h"
#include "level/SequentialPrefabSpawner.h"
#include "tests/level/LevelRun.h"

#include <gtest/gtest.h>

#include <glm/glm.hpp>

#include <map>
#include <set>

namespace tarnwell::level {
namespace {

// Only the prefab names are filled in; the other settings keep their defaults, because CycledNames
// takes the count as an argument of its own.
core::SpawnSettings Settings(std::vector<std::string> prefabs) {
    core::SpawnSettings settings;
    settings.Prefabs = std::move(prefabs);
    return settings;
}

TEST(SpawnersTest, TheNameListCyclesThroughThePrefabsUpToTheCount) {
    struct Case {
        std::vector<std::string> prefabs;
        int count;
        std::vector<std::string> names;
    };
    // The list wraps by position, so two prefabs and a count of 5 stop in the middle of a cycle,
    // at A. A count of zero or below gives an empty list. So does an empty prefab list with a
    // count of 4, where there is no name to wrap round to.
    const Case cases[] = {
        {{"A", "B"}, 5, {"A", "B", "A", "B", "A"}},
        {{"A", "B", "C"}, 4, {"A", "B", "C", "A"}},
        {{"A"}, 3, {"A", "A", "A"}},
        {{"A", "B"}, 0, {}},
        {{"A", "B"}, -2, {}},
        {{}, 4, {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(EnviromentPrefabSpawner::CycledNames(Settings(c.prefabs), c.count), c.names);
    }
}

// The fixed seed repeats the same points on each run. The allowed error grows with the radius,
// 0.0005 at 50 and 0.00001 at 1, since float rounding grows with the size of the value.
TEST(SpawnersTest, PointsLieOnTheCircleNeverInside) {
    engine::SeedSharedRandom(7);
    for (float radius : {50.0f, 12.5f, 1.0f}) {
        for (int i = 0; i < 50; ++i) {
            EXPECT_NEAR(glm::length(PrefabSpawner::RandomPointOnUnitCircle(radius)), radius, radius * 1e-5f);
        }
    }
}

// Each draw dresses a new unit with one active skin and some inactive ones, lets the spawner
// choose, and tallies by name which skin is left on. The tally must hold the starting skin as well
// as the alternatives, so a choice that always switched away from Skin0 would fail.
TEST(SpawnersTest, EveryAlternativeSkinCanBeChosenAndTheWornOneKept) {
    engine::World world;
    world.CreateEmptyScene("Skins");
    struct Case {
        int alternatives;
    };
    for (const Case c : {Case{1}, Case{2}, Case{4}}) {
        SCOPED_TRACE(c.alternatives);
        // Seeded again for each case, so the draws of one do not depend on how many numbers the
        // case before it used.
        engine::SeedSharedRandom(11);
        std::map<std::string, int> shown;
        for (int draw = 0; draw < 400; ++draw) {
            engine::GameObject& unit = world.CreateGameObject("Unit");
            unit.CreateChild("Skin0");
            for (int k = 1; k <= c.alternatives; ++k)
                unit.CreateChild("Skin" + std::to_string(k)).SetActive(false);
            unit.CreateChild("Body");  // not a skin: never switched
            SequentialPrefabSpawner::SelectAlternativeSkinnedMeshRenderer(unit);
            int active = 0;
            for (size_t i = 0; i < unit.ChildCount(); ++i) {
                if (unit.Child(i).Name().starts_with("Skin") && unit.Child(i).ActiveSelf()) {
                    ++active;
                    ++shown[unit.Child(i).Name()];
                }
            }
            // Switching one skin on has to switch the worn one off, otherwise two meshes would
            // show on one unit.
            EXPECT_EQ(active, 1);
            EXPECT_TRUE(unit.FindChild("Body")->ActiveSelf());
            world.Destroy(unit);
        }
        // The worn skin and each alternative, each about once in (alternatives + 1).
        EXPECT_EQ(shown.size(), static_cast<size_t>(c.alternatives + 1));
        // The bound is half the even share, in whole numbers: one alternative expects about 200 of
        // 400 draws and must pass 100, two expect about 133 and must pass 66, four expect 80 and
        // must pass 40. That is loose enough for chance and still catches a skin that is hardly
        // ever drawn.
        for (const auto& [skin, count] : shown) EXPECT_GT(count, 400 / (c.alternatives + 1) / 2) << skin;
        world.Step(0.0f);
    }
}

TEST(SpawnersTest, AUnitAskedForOffTheFloorIsMadeOnTheMeshWithAHealthBarInTheWorld) {
    tarnwell_testing::LevelRun run;
    ASSERT_TRUE(run.Open("Checkpoint", "Outskirts"));
    engine::Container& scope = *run.test.world.ActiveScene()->Scope();
    // Built by hand on the active scene's scope, so the test calls the spawner directly and does
    // not wait for a wave.
    PrefabSpawner spawner(scope, scope.Resolve<core::IGamePrefabRepository>());
    // The floor ends 14.5 from the centre.
    engine::GameObject* unit = spawner.SpawnEnemyUnit("Droid.unitActor", 50.0f, {30.0f, 0.0f, 5.0f}, true);
    ASSERT_NE(unit, nullptr);
    const glm::vec3 at = unit->GetTransform().Position();
    // The unit was asked for at x = 30, so this holds only if the spawner moved it back to the
    // floor; 0.1 is slack over the edge. The asked z of 5 needs no such check, as it is within the
    // floor already.
    EXPECT_LE(at.x, 14.6f);
    EXPECT_TRUE(run.test.world.FindModule<engine::NavigationSystem>()->SamplePosition(at, 0.6f).has_value());
    const auto* bar = unit->GetComponentInChildren<engine::Canvas>();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->GetRenderMode(), engine::RenderMode::WorldSpace);
    // A name without a prefab gives null and no unit, so callers have to check the result.
    EXPECT_EQ(spawner.SpawnEnemyUnit("Nobody.unitActor", 50.0f, {0, 0, 0}, true), nullptr);
}

}  // namespace
}  // namespace tarnwell::level

namespace tarnwell::level {
namespace {

// Every enemy the registered wave objectives send, boss included, comes out of the spawner as a
// whole fighter: composed as an enemy, with its health and a health bar, and no error on the way.
TEST(SpawnersTest, EveryEnemyOfTheRegisteredWavesSpawnsAsAFighter) {
    tarnwell_testing::LevelRun run;
    ASSERT_TRUE(run.Open("Checkpoint", "Outskirts"));
    engine::Container& scope = *run.test.world.ActiveScene()->Scope();
    auto configs = scope.Resolve<core::IPrefabConfigurationProvider>();
    // A set, so an enemy sent by several waves is spawned and checked once.
    std::set<std::string> names;
    for (const auto* config : configs->GetAllConfigWith(core::Config::ObjectiveSettings)) {
        // The settings are read as their base type; an objective of another kind makes the cast
        // null and is passed over.
        const auto* waves = dynamic_cast<const core::WaveObjectiveSettings*>(
            &config->GetConfigurationValue<core::ObjectiveSettings>(core::Config::ObjectiveSettings));
        if (waves == nullptr)
            continue;
        for (const auto& wave : waves->Waves) {
            names.insert(wave.Enemies.begin(), wave.Enemies.end());
            if (!wave.Boss.empty())
                names.insert(wave.Boss);
        }
    }
    // Without this the test would pass on an empty list, having spawned nothing.
    ASSERT_GE(names.size(), 3u);
    PrefabSpawner spawner(scope, scope.Resolve<core::IGamePrefabRepository>());
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        // The log runs on through the whole loop, so only errors added since this count belong to
        // this enemy.
        const size_t errorsBefore = run.Errors().size();
        engine::GameObject* unit = spawner.SpawnEnemyUnit(name, 10.0f, {3.0f, 0.0f, 3.0f}, true);
        ASSERT_NE(unit, nullptr);
        // The message is built only when the check fails, so back() is not called on an empty list
        // while there are no errors.
        EXPECT_EQ(run.Errors().size(), errorsBefore) << run.Errors().back()->text;
        EXPECT_NE(unit->GetComponent<actors::AISystem>(), nullptr);
        const auto* damageable = unit->GetComponent<core::IDamageable>();
        ASSERT_NE(damageable, nullptr);
        EXPECT_FALSE(damageable->IsDead());
        EXPECT_NE(unit->GetComponentInChildren<engine::Canvas>(), nullptr);
    }
}

}  // namespace
}  // namespace tarnwell::level

namespace tarnwell::level {
namespace {

// A bystander stood in front of the armed player is never aimed at nor hurt; an enemy stood on
// the same spot is, so the place is one the player's aim reaches.
TEST(SpawnersTest, ABystanderBeforeTheArmedPlayerIsNeverAimedAtAndAnEnemyThereIs) {
    tarnwell_testing::LevelRun run;
    ASSERT_TRUE(run.Open("Checkpoint", "Outskirts"));
    run.test.Seconds(1.0f);
    engine::Container& scope = *run.test.world.ActiveScene()->Scope();
    engine::GameObject* player = run.Generator()->GetPlayer1();
    ASSERT_NE(player, nullptr);
    auto* inventory = player->GetComponent<core::IInventory>();
    ASSERT_NE(inventory, nullptr);
    // Loaded with 500 rounds, so the rifle is ready to fire and lack of ammunition cannot be what
    // spares the bystander.
    auto rifle = scope.Resolve<core::IInventoryItemFactory>()->Create(
        "Rifle.weapon", nullptr,
        {std::make_shared<core::WeaponInventoryItemMetaData>("RifleShell.ammo", 500)});
    ASSERT_TRUE(inventory->AddInventoryItem(rifle));
    // The inventory picks the slot, so it is found again by the item's identity and then made the
    // active one.
    for (const auto& slot : inventory->InventorySlots())
        if (slot != nullptr && slot->Item() == rifle)
            inventory->ActiveSlotChange(slot);

    std::vector<engine::GameObject*> bystanders;
    // Bystanders and enemies both carry an AISystem; the state tells them apart.
    for (auto* ai : run.test.world.FindObjectsOfType<actors::AISystem>())
        if (ai->CurrentState() == core::BehaviouralState::ByStanding)
            bystanders.push_back(&ai->Owner());
    ASSERT_FALSE(bystanders.empty()) << "the level's environment spawns its bystanders";

    // Holds addresses for comparing only, filled by the listener below from each target the
    // player's side reports.
    std::set<const engine::GameObject*> aimedAt;
    run.bus->StartListening(
        core::EventType::TargetAcquired,
        core::EventListener::FromClosure([&](const core::EventPayloadPtr& payload) {
            if (const auto* event = dynamic_cast<const core::GameObjectEventPayload*>(payload.get()))
                aimedAt.insert(event->GameObject.Get());
        }));
    // Worked out once, so the bystander and the droid later stand on the same point.
    const glm::vec3 ahead = player->GetTransform().Position() + player->GetTransform().Forward() * 4.0f;
    engine::GameObject& bystander = *bystanders.front();
    auto* agent = bystander.GetComponent<engine::NavMeshAgent>();
    ASSERT_NE(agent, nullptr);
    // Held on the spot: it would wander off again.
    const float before = bystander.GetComponent<core::IDamageable>()->Health();
    for (int i = 0; i < 150; ++i) {
        agent->Warp(ahead);
        run.test.Steps(1);
    }
    const auto* health = bystander.GetComponent<core::IDamageable>();
    ASSERT_NE(health, nullptr);
    const float full = health->Health();
    EXPECT_FALSE(aimedAt.contains(&bystander));
    EXPECT_FALSE(health->IsActiveTarget());
    EXPECT_FALSE(health->IsDead());
    // Compared exactly: even a slight loss of health would mean a shot had landed.
    EXPECT_EQ(full, before);

    // Moves the bystander 40 units off, so it neither blocks the droid nor draws a shot meant for
    // it.
    agent->Warp(ahead + glm::vec3(0.0f, 0.0f, 40.0f));
    PrefabSpawner spawner(scope, scope.Resolve<core::IGamePrefabRepository>());
    engine::GameObject* droid = spawner.SpawnEnemyUnit("Droid.unitActor", 1.0f, ahead, false);
    ASSERT_NE(droid, nullptr);
    auto* droidAgent = droid->GetComponent<engine::NavMeshAgent>();
    // The droid gets the same 150 steps as the bystander had, and the loop ends early once it is
    // aimed at. If it is picked within that time, the bystander was not spared for want of time.
    for (int i = 0; i < 150 && !aimedAt.contains(droid); ++i) {
        droidAgent->Warp(ahead);
        run.test.Steps(1);
    }
    EXPECT_TRUE(aimedAt.contains(droid));
}

}  // namespace
}  // namespace tarnwell::level
