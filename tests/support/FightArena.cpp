/*
 * Sets up a fight in the game's level scene without a level generator, and lets a test advance it
 * in fixed steps. The constructor does all the building: modules, then the scene with its bindings
 * and loaded assets, then the floor, crates, camera and characters, each made from a template
 * through Make. Later stages lean on earlier ones, since Make needs the repository that SetUpScene
 * resolves. The arena's own player lookup is bound before the scene's installers run and filled in
 * once the characters exist. A missing scene file, asset load, template or navigation mesh throws,
 * so a test does not start on half an arena.
 */
#include "tests/support/FightArena.h"

#include "core/assets/AnimationLookups.h"
#include "core/contracts/actors/IDamageable.h"
#include "core/contracts/actors/IInputManager.h"
#include "core/contracts/inventory/IInventory.h"
#include "core/contracts/inventory/IPlayerInventoryRepository.h"
#include "core/levels/Level.h"
#include "core/saves/PlayerInventoryData.h"
#include "core/scene/ISceneManager.h"
#include "core/scene/SceneContext.h"
#include "engine/assets/AssetStore.h"
#include "engine/assets/DataScenes.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/UiSystem.h"
#include "tests/support/TestLevel.h"

#include <glm/glm.hpp>

#include <cmath>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

namespace tarnwell_testing {

using namespace tarnwell;

namespace {

constexpr const char* kPlayerTemplate = "PlayerCyberPunk.PlayerUnitActor";
constexpr const char* kPlayerController = "AutoShoot.playerController";
constexpr const char* kCrate = "MetalCrate.gameObject";
constexpr const char* kLootCrate = "HealthCrate.gameObject";

// The two loads of the level generator, in its order (without the kinds no template has yet).
const std::vector<std::string> kItemLabels = {"Weapon",        "Ammo",     "Avatar",
                                              "AnimationClip", "Animator", "PlayerController"};
const std::vector<std::string> kObjectLabels = {"GameObject", "Camera",  "PlayerUnitActor", "UnitActor",
                                                "Resource",   "Terrain", "Objective",       "Particles",
                                                "Projectile", "Visual",  "Money",           "Collectable"};

// One name for the scene context, the created scene and the file whose installers are read; the
// three have to agree.
constexpr const char* kLevelScene = "Level";

// The installers the scene file names, in its order.
std::vector<std::string> SceneInstallers(engine::AssetStore& assets, const std::string& scene) {
    // A missing file or list throws here with the scene's name, instead of leaving a scene without
    // its bindings to fail later.
    const auto json = assets.LoadSceneJson(scene);
    if (!json)
        throw std::runtime_error("no scene file for " + scene);
    const auto listed = json.Value().find("installers");
    if (listed == json.Value().end() || !listed->is_array())
        throw std::runtime_error("the scene file of " + scene + " names no installers");
    return listed->get<std::vector<std::string>>();
}

// Two rings around the middle of the floor, alternating between them.
glm::vec3 RingCrate(int i) {
    // An even share of the full circle for each crate, in radians. Crate 0 stands at (12, 0, 0);
    // crate 1 is one share further round at radius 22, crate 2 back on the inner ring.
    const float a = 6.2831853f * static_cast<float>(i) / static_cast<float>(FightArena::kCrates);
    const float r = (i % 2 == 0) ? 12.0f : 22.0f;
    return {r * std::cos(a), 0.0f, r * std::sin(a)};
}

}  // namespace

// The characters come last because PlaceCharacters already steps the world once, and by then the
// floor, crates and camera have to stand.
FightArena::FightArena(const std::filesystem::path& dataFolder, const FightSettings& settings) {
    // Without a device the renderer keeps its cameras, so the enemies' visibility test answers.
    if (settings.device != nullptr) {
        built_.Modules({.render = true, .device = settings.device, .renderSize = settings.renderSize});
        world.AddModule(std::make_unique<engine::UiSystem>(world));
    } else {
        built_.Modules({.render = true});
    }
    const engine::InstallerRegistry& installers =
        UseGameWorld(built_, engine::AssetStore::DefaultRoot(), dataFolder);
    SetUpScene(settings, installers);
    BuildFloor();
    PlaceCrates(settings);
    PlaceCamera();
    PlaceCharacters(settings);
}

FightArena::~FightArena() = default;

void FightArena::SetUpScene(const FightSettings& settings, const engine::InstallerRegistry& installers) {
    // The level the scene context names: it gives the player its controller.
    auto scenes = world.AppScope().Resolve<core::ISceneManager>();
    // A context that is already there is kept; its scene and level are replaced either way.
    if (scenes->SceneContext() == nullptr)
        scenes->SetContext(std::make_shared<core::SceneContext>());
    scenes->SceneContext()->SetCurrentScene(kLevelScene);
    // The grids are empty because the arena places everything itself; the controller's name is the
    // part of the level that is filled in.
    scenes->SceneContext()->SetCurrentLevel(
        std::make_shared<core::Level>(core::TextGrid{}, core::TextGrid{}, core::TextGrid{}, core::TextGrid{},
                                      std::nullopt, core::TextGrid{}, "", kPlayerController));

    scene_ = &built_.Scene(kLevelScene, true);
    engine::Container& scope = built_.Scope();
    // Bound ahead of the scene's installers, so that they answer first: the player lookup of the
    // level generator that does not exist yet, and a test's own stick.
    scope.Bind<core::ILevelMapGenerator>().FromInstance(players_);
    if (settings.input != nullptr)
        scope.Bind<core::IInputManager>().FromInstance(settings.input);
    // The settings hold pointers to const while the binding takes non-const ones. The cast makes
    // no copy, so the game works with the test's own objects.
    for (const auto& config : settings.configurations)
        scope.Bind<core::IPrefabConfiguration>().FromInstance(
            std::const_pointer_cast<core::IPrefabConfiguration>(config));
    engine::RunInstallers(scope, SceneInstallers(*world.FindModule<engine::AssetStore>(), kLevelScene),
                          installers);
    // Started once every binding is made, both the arena's and the installers'. Resolving comes
    // after that, and Make depends on the repository kept here.
    scope.Start();
    store_ = scope.Resolve<core::IGamePrefabRepository>();
    bus_ = scope.Resolve<core::IEventManager>();
    // What the level's loading does before the generator places anything.
    RunToEnd(scope.Resolve<core::IAddressedAnimationClipRepository>()->LoadAssetsAsync());
    RunToEnd(store_->LoadAssetsGroupsAsync(kItemLabels));
    RunToEnd(store_->LoadAssetsGroupsAsync(kObjectLabels));
}

// Turns a load that does not succeed into an exception, so that nothing is placed from templates
// that are not there.
void FightArena::RunToEnd(engine::Task task) {
    if (!built_.Run(std::move(task), 2001))
        throw std::runtime_error("the level's assets did not load");
}

void FightArena::BuildFloor() {
    engine::GameObject& terrain = world.CreateGameObject("Terrain", scene_);
    auto& surface = terrain.AddComponent<engine::NavMeshSurface>();
    const int tiles = static_cast<int>(kFloorSize);
    // Centres the tiles on the origin, each one unit wide. A size of 4 gives centres at -1.5,
    // -0.5, 0.5 and 1.5. The size should be whole: the cast above drops a fraction, which would
    // leave the floor off centre.
    const float first = -0.5f * kFloorSize + 0.5f;
    for (int x = 0; x < tiles; ++x) {
        for (int z = 0; z < tiles; ++z) {
            Make("Default.terrain", {first + static_cast<float>(x), 0.0f, first + static_cast<float>(z)})
                .SetParent(&terrain);
        }
    }
    // Built when every tile hangs below the terrain, and before any crate or character has been
    // placed.
    if (!surface.BuildNavMesh())
        throw std::runtime_error("no navigation mesh on the floor");
}

// Loot crates take the place of ring crates, so the total stays kCrates. With two loot positions,
// crates 0 and 1 go there, ring places 0 and 1 stay empty and the ring goes on from 2. Positions
// beyond kCrates are not used.
void FightArena::PlaceCrates(const FightSettings& settings) {
    for (int i = 0; i < kCrates; ++i) {
        const bool loot = static_cast<size_t>(i) < settings.lootCrates.size();
        const glm::vec3 at = loot ? settings.lootCrates[static_cast<size_t>(i)] : RingCrate(i);
        crates_.emplace_back(&Make(loot ? kLootCrate : kCrate, at));
    }
}

void FightArena::PlaceCamera() {
    // One unit off the centre, not straight above it: looking exactly along the vertical would
    // leave LookAt without a usable up direction.
    engine::GameObject& eye = Make("GameCamera.camera", {0.0f, 75.0f, -1.0f});
    eye.SetTag("MainCamera");
    eye.GetComponent<engine::Camera>()->SetFieldOfView(60.0f);
    eye.GetTransform().LookAt(glm::vec3(0.0f));
}

void FightArena::PlaceCharacters(const FightSettings& settings) {
    // The save is changed through the repository's pointer before the player is made, so a
    // character that reads its weapons from there finds the chosen one. It is listed both as owned
    // and as carried.
    auto save = scene_->Scope()->Resolve<core::IPlayerInventoryRepository>()->GetPlayerInventoryData();
    save->Inventory = core::InventoryEntries{
        {settings.playerWeapon,
         {core::WeaponInventoryItemMetaData(settings.playerRounds, settings.playerRoundCount)}}};
    save->ActiveLoadout = core::TextSet{settings.playerWeapon};
    engine::GameObject& player = Make(kPlayerTemplate, settings.playerAt);
    player_ = &player;
    // `players_` is the object SetUpScene bound as the level generator, so from here on whoever
    // asks it for the player gets this one.
    players_->player = &player;
    // The same seed gives the same places again. Each enemy takes two draws, first the bearing and
    // then the depth; swapping them or adding a draw moves the enemies.
    std::mt19937 places(settings.seed);
    std::uniform_real_distribution<float> spread(-settings.enemySpread, settings.enemySpread);
    std::uniform_real_distribution<float> depth(-2.0f, 6.0f);
    for (int i = 0; i < settings.enemies; ++i) {
        const float bearing = glm::radians(spread(places));
        // The depth varies the distance from 2 nearer to 6 further: 10 becomes 8 to 16. Bearing 0
        // lies along +z from the player and 90 degrees along +x.
        const float distance = settings.enemyDistance + depth(places);
        glm::vec3 at = settings.playerAt + distance * glm::vec3(std::sin(bearing), 0.0f, std::cos(bearing));
        // Keeps enemies on the floor when the player stands near an edge, which can bring them
        // closer than the distance drawn. The height is forced to 0 as well.
        at = glm::clamp(at, glm::vec3(-29.0f, 0.0f, -29.0f), glm::vec3(29.0f, 0.0f, 29.0f));
        // Facing the player.
        enemies_.emplace_back(&Make(settings.enemyTemplates[i % settings.enemyTemplates.size()], at,
                                    glm::degrees(bearing) + 180.0f));
    }
    players_->enemies = enemies_;
    // The level arms every character once it stands: the first slot is the active one.
    world.Step(kStep);
    std::vector<engine::GameObject*> armed = {player_.Get()};
    for (const auto& enemy : enemies_) armed.push_back(enemy.Get());
    for (engine::GameObject* character : armed) {
        // Without a health setting the characters keep what their template gave them. The handles
        // are checked again because the world has been stepped since they were made.
        if (settings.health && character != nullptr)
            character->GetComponent<core::IDamageable>()->InitialiseHealth(*settings.health, 0.0f);
        auto* inventory = character != nullptr ? character->GetComponent<core::IInventory>() : nullptr;
        // A character without an inventory, or with no slots in it, is passed over and stays
        // unarmed.
        if (inventory != nullptr && !inventory->InventorySlots().empty())
            inventory->ActiveSlotChange(inventory->InventorySlots()[0]);
    }
}

// Throws when the repository gives nothing back, so callers can use the reference without a check.
// The yaw turns about the vertical axis, in degrees.
engine::GameObject& FightArena::Make(const std::string& name, glm::vec3 position, float yawDegrees) {
    engine::GameObject* made =
        store_->GetGameObject(name, position, engine::Transform::FromEuler({0.0f, yawDegrees, 0.0f}), false);
    if (made == nullptr)
        throw std::runtime_error("not made: " + name);
    return *made;
}

// Runs whole steps, rounding up: with a step of 0.25, 1 second takes 4 steps and 1.1 takes 5; zero
// or less takes none. The small margin keeps rounding in the running sum from adding one step too
// many.
void FightArena::Seconds(float seconds) {
    for (float t = 0.0f; t < seconds - 1e-4f; t += kStep) Step();
}

// An enemy whose object is gone counts as dead, and so does one without a damageable component.
int FightArena::LivingEnemies() const {
    int living = 0;
    for (const auto& enemy : enemies_) {
        if (engine::GameObject* e = enemy.Get()) {
            const auto* damageable = e->GetComponent<core::IDamageable>();
            living += damageable != nullptr && !damageable->IsDead() ? 1 : 0;
        }
    }
    return living;
}

}  // namespace tarnwell_testing
