#pragma once
// A headless level as the game builds it: the world set up as the program sets it up (real
// physics, navigation, animation), a "Level" scene whose scope holds the common scene services
// with the game's composers, the catalogue's templates loaded by kind, and a stand-in for the
// level generator's player lookup and the AI services the level scene binds.

#include "actors/JoystickInputManager.h"
#include "actors/ai/AIDetection.h"
#include "actors/ai/AIMovement.h"
#include "actors/ai/AiBehaviorFactory.h"
#include "core/config/PrefabConfigurationBase.h"
#include "core/events/IEventManager.h"
#include "core/game/ILevelMapGenerator.h"
#include "core/prefabs/IGamePrefabRepository.h"
#include "engine/log/Log.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/World.h"
#include "game/CommonSceneInstaller.h"
#include "game/GameWorld.h"
#include "tests/engine/io/TempFolder.h"
#include "tests/support/PlayerLookup.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace tarnwell::composition_test {

using namespace tarnwell;

using tarnwell_testing::PlayerLookup;

/// A configuration filled by the test.
class TestConfig final : public core::PrefabConfigurationBase {
public:
    explicit TestConfig(std::string name) : PrefabConfigurationBase(std::move(name)) {}
    template <class T>
    TestConfig& Set(core::Config key, T value) {
        AddConfig(key, std::move(value));
        return *this;
    }
};

/// Every kind label the tests make entities of.
inline const std::vector<std::string> kLabels = {
    "Terrain", "GameObject", "Weapon",          "Projectile",       "Explosive",   "Money",
    "Camera",  "UnitActor",  "PlayerUnitActor", "PlayerController", "Resource",    "Objective",
    "Ammo",    "Particles",  "Animator",        "Avatar",           "Collectable", "Enviroment"};

class ComposedWorld : public ::testing::Test {
protected:
    static constexpr float kStep = 0.02f;

    // Before the world, so that it is removed after the world's scopes have written their last saves.
    testing_io::TempFolder temp;
    const std::filesystem::path& data = temp.Path();
    engine::World world;
    engine::Scene* scene = nullptr;
    engine::PhysicsWorld* physics = nullptr;
    std::shared_ptr<core::IGamePrefabRepository> store;
    std::shared_ptr<core::IEventManager> bus;
    std::shared_ptr<PlayerLookup> players = std::make_shared<PlayerLookup>();
    engine::LogCapture log;

    void SetUp() override {
        BeforeSetUp();
        game::SetUpGameWorld(world, engine::AssetStore::DefaultRoot(), engine::DataFolder(data));
        physics = world.FindModule<engine::PhysicsWorld>();
        scene = &world.CreateEmptyScene("Level");
        scene->SetScope(std::make_unique<engine::Container>(&world.AppScope(), "Level"));
        engine::Container& scope = *scene->Scope();
        game::CommonSceneInstaller(scope);
        scope.Bind<core::ILevelMapGenerator>().FromInstance(players);
        // What the level scene's own installer binds for characters.
        scope.Bind<core::IAIDetection>().To<actors::AIDetection>().AsSingle();
        scope.Bind<core::IAIMovement>().To<actors::AIMovement>().AsSingle();
        scope.Bind<core::IAiBehaviorFactory>().To<actors::AiBehaviorFactory>().AsSingle();
        scope.Bind<core::IInputManager>().To<actors::JoystickInputManager>().AsSingle();
        for (auto& config : ExtraConfigurations())
            scope.Bind<core::IPrefabConfiguration>().FromInstance(config);
        BindExtras(scope);
        scope.Start();
        store = scope.Resolve<core::IGamePrefabRepository>();
        bus = scope.Resolve<core::IEventManager>();
        Run(store->LoadAssetsGroupsAsync(kLabels));
    }

    engine::Container& Scope() { return *scene->Scope(); }
    /// Modules the test adds before the game sets the world up (a render module).
    virtual void BeforeSetUp() {}
    /// Services of the test's own in the level scope, bound before it starts.
    virtual void BindExtras(engine::Container& /*scope*/) {}
    /// Configurations of the test's own, beside the catalogue's.
    virtual std::vector<std::shared_ptr<core::IPrefabConfiguration>> ExtraConfigurations() { return {}; }

    void Run(engine::Task task, int limit = 2000) {
        const engine::TaskId id = world.Tasks().Start(std::move(task));
        for (int frames = 0; world.Tasks().IsRunning(id) && frames < limit; ++frames) world.Step(kStep);
    }
    void Seconds(float seconds) {
        for (float t = 0.0f; t < seconds - 1e-4f; t += kStep) world.Step(kStep);
    }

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
