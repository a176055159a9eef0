#pragma once
// A headless level as the game builds it, over the test world: the world set up as the program
// sets it up (real physics, navigation, animation), a "Level" scene whose scope holds the common
// scene services with the game's composers and what the level scene binds for characters, and
// the catalogue's templates loaded by kind.

#include "core/config/IPrefabConfiguration.h"
#include "core/events/IEventManager.h"
#include "core/prefabs/IGamePrefabRepository.h"
#include "engine/log/Log.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/World.h"
#include "tests/support/PlayerLookup.h"
#include "tests/support/TestLevel.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace tarnwell::composition_test {

using namespace tarnwell;

using tarnwell_testing::PlayerLookup;

using tarnwell_testing::TestConfig;

/// Every kind label the tests make entities of.
inline const std::vector<std::string> kLabels = {
    "Terrain", "GameObject", "Weapon",          "Projectile",       "Explosive",   "Money",
    "Camera",  "UnitActor",  "PlayerUnitActor", "PlayerController", "Resource",    "Objective",
    "Ammo",    "Particles",  "Animator",        "Avatar",           "Collectable", "Enviroment"};

class ComposedWorld : public ::testing::Test {
protected:
    static constexpr float kStep = tarnwell_testing::TestWorld::kStep;

    tarnwell_testing::TestWorld built;
    engine::World& world = built.world;
    engine::Scene* scene = nullptr;
    engine::PhysicsWorld* physics = nullptr;
    std::shared_ptr<core::IGamePrefabRepository> store;
    std::shared_ptr<core::IEventManager> bus;
    std::shared_ptr<PlayerLookup> players = std::make_shared<PlayerLookup>();
    engine::LogCapture log;

    void SetUp() override {
        BeforeSetUp();
        tarnwell_testing::UseGameWorld(built);
        physics = built.physics;
        tarnwell_testing::LevelOptions level;
        level.players = players;
        level.bind = [this](engine::Container& scope) {
            for (auto& config : ExtraConfigurations())
                scope.Bind<core::IPrefabConfiguration>().FromInstance(config);
            BindExtras(scope);
        };
        tarnwell_testing::LevelScene(built, level);
        scene = built.scene;
        store = Scope().Resolve<core::IGamePrefabRepository>();
        bus = built.bus;
        Run(store->LoadAssetsGroupsAsync(kLabels));
    }

    engine::Container& Scope() { return *scene->Scope(); }
    /// Modules the test adds before the game sets the world up (a render module).
    virtual void BeforeSetUp() {}
    /// Services of the test's own in the level scope, bound before it starts.
    virtual void BindExtras(engine::Container& /*scope*/) {}
    /// Configurations of the test's own, beside the catalogue's.
    virtual std::vector<std::shared_ptr<core::IPrefabConfiguration>> ExtraConfigurations() { return {}; }

    void Run(engine::Task task, int limit = 2000) { (void)built.Run(std::move(task), limit); }
    void Seconds(float seconds) { built.Seconds(seconds); }

    /// A composed entity at a place; fails the test when it is not made.
    engine::GameObject& Make(const std::string& name, glm::vec3 position = glm::vec3(0.0f),
                             bool asCollectable = false) {
        engine::GameObject* made = store->GetGameObject(name, position, glm::quat(1, 0, 0, 0), asCollectable);
        if (made == nullptr)
            throw std::runtime_error("not made: " + name);
        return *made;
    }

    /// A floor of terrain tiles, `size` by `size` around the origin.
    void Floor(int size = 9) {
        for (int x = -size / 2; x <= size / 2; ++x)
            for (int z = -size / 2; z <= size / 2; ++z) Make("Default.terrain", glm::vec3(x, 0, z));
    }
};

}  // namespace tarnwell::composition_test
