#pragma once
// A headless fight on a 60 x 60 m level, shared by the fight test and the fight benchmark: the
// world set up as the program sets it up (real physics, navigation, animation, a renderer
// without a device so that cameras still see), a "Level" scene whose scope is built by the
// installers its scene file names, as the game builds it, a floor of terrain tiles under one
// parent whose navigation mesh is baked at run time, 24 crates that carve it, the player
// composed from its template with the level's shoot controller, enemies composed from theirs
// around it, and a camera tagged "MainCamera" that sees the whole floor.
//
// The level generator stands in only where the characters need it: the player lookup and the
// current level that names the player's controller.

#include "core/contracts/actors/IInputManager.h"
#include "core/events/IEventManager.h"
#include "core/prefabs/IGamePrefabRepository.h"
#include "engine/di/InstallerRegistry.h"
#include "engine/scene/Handle.h"
#include "engine/scene/World.h"
#include "tests/support/PlayerLookup.h"
#include "tests/support/TestWorld.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class GraphicsDevice;
class PhysicsWorld;
class NavigationSystem;
}  // namespace engine

namespace tarnwell_testing {

/// What the arena holds; every figure has the value the benchmark uses.
struct FightSettings {
    int enemies = 10;
    /// Seeds the enemies' places; the AI plays from its own fixed seed, as in the game.
    std::uint32_t seed = 1;
    /// Where the player stands (facing +Z) and how far ahead the enemies start.
    glm::vec3 playerAt{0.0f, 0.0f, -20.0f};
    float enemyDistance = 14.0f;
    /// Enemies start within this many degrees either side of the player's forward direction.
    float enemySpread = 40.0f;
    /// Crates that give loot, placed first in the row of crates in front of the player.
    std::vector<glm::vec3> lootCrates;
    /// What the player's save has equipped: a weapon and its rounds (a first start would give
    /// the template's default loadout instead).
    std::string playerWeapon = "Rifle.weapon";
    std::string playerRounds = "RifleShell.ammo";
    std::int32_t playerRoundCount = 2000;
    /// Every character's health instead of its template's (the benchmark keeps its counts).
    std::optional<float> health;
    /// The steering input of every controller; none: the level's joystick.
    std::shared_ptr<tarnwell::core::IInputManager> input;
    /// Configurations of the test's own, found beside the catalogue's.
    Configurations configurations;
    /// The enemies' templates, taken in turn.
    std::vector<std::string> enemyTemplates = {"Droid.unitActor", "Cop.unitActor"};
    /// Draws into this device at this size (and reads the packaged fonts); none: no pixels.
    engine::GraphicsDevice* device = nullptr;
    glm::ivec2 renderSize{960, 540};
};

class FightArena {
public:
    static constexpr float kStep = 0.02f;
    static constexpr float kFloorSize = 60.0f;
    static constexpr int kCrates = 24;

    /// Builds the whole arena; the save files go to `dataFolder`. Throws std::runtime_error when
    /// a template is not made or the navigation mesh cannot be built.
    FightArena(const std::filesystem::path& dataFolder, const FightSettings& settings);
    ~FightArena();
    FightArena(const FightArena&) = delete;
    FightArena& operator=(const FightArena&) = delete;

    /// One frame of one fixed step.
    void Step() { world.Step(kStep); }
    /// Frames until `seconds` of game time have passed.
    void Seconds(float seconds);

    [[nodiscard]] engine::GameObject* Player() const { return player_.Get(); }
    /// The enemies as made; a destroyed one reads as null.
    [[nodiscard]] const std::vector<engine::Handle<engine::GameObject>>& Enemies() const { return enemies_; }
    [[nodiscard]] int LivingEnemies() const;
    [[nodiscard]] const std::vector<engine::Handle<engine::GameObject>>& Crates() const { return crates_; }
    [[nodiscard]] tarnwell::core::IEventManager& Bus() const { return *bus_; }
    [[nodiscard]] tarnwell::core::IGamePrefabRepository& Store() const { return *store_; }
    /// The level generator's lookups: the player and the grid's enemies.
    [[nodiscard]] PlayerLookup& Players() const { return *players_; }
    [[nodiscard]] engine::Container& Scope() const { return built_.Scope(); }

    /// A composed entity; throws std::runtime_error when it is not made.
    engine::GameObject& Make(const std::string& name, glm::vec3 position, float yawDegrees = 0.0f);

private:
    // Its data folder outlives the world, which is the arena's world.
    TestWorld built_;

public:
    engine::World& world = built_.world;

private:
    void SetUpScene(const FightSettings& settings, const engine::InstallerRegistry& installers);
    void RunToEnd(engine::Task task);
    void BuildFloor();
    void PlaceCrates(const FightSettings& settings);
    void PlaceCharacters(const FightSettings& settings);
    void PlaceCamera();

    engine::Scene* scene_ = nullptr;
    std::shared_ptr<tarnwell::core::IGamePrefabRepository> store_;
    std::shared_ptr<tarnwell::core::IEventManager> bus_;
    std::shared_ptr<PlayerLookup> players_ = std::make_shared<PlayerLookup>();
    engine::Handle<engine::GameObject> player_;
    std::vector<engine::Handle<engine::GameObject>> enemies_;
    std::vector<engine::Handle<engine::GameObject>> crates_;
};

}  // namespace tarnwell_testing
