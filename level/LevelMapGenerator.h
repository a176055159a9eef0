#pragma once
// The loader of the scene "Level": turns the current level's saved map into the playable scene.
//
// Load, one step a frame: the clips and the 13 + 7 template groups; the dialog host, the
// interaction controllers and the level manager; the level read from the repository; the terrain
// cell grid and its cell scale; the camera; the floor tile by tile under "TerrainParent", then
// the game objects, unit actors and objectives on top of their cells' tiles; the environment
// (boundaries removed, obstacles carving) and the navigation mesh baked from the floor; the sky
// box; the bystanders; the player's heads-up canvas and every health bar; the level camera
// taking over from the interface camera; LevelLoaded. A level without a camera, without exactly
// one "Player…" actor or with a floor tile that draws nothing stops after its map with an error
// line and no LevelLoaded: nothing of it plays, and the scene can still be left.

#include "core/assets/AnimationLookups.h"
#include "core/config/IPrefabConfigurationProvider.h"
#include "core/contracts/mapbuilder/ITerrainGridSystem.h"
#include "core/contracts/progress/ILevelRepository.h"
#include "core/contracts/ui/IUiRepository.h"
#include "core/contracts/ui/IUnitActorInventoryUI.h"
#include "core/device/IDevice.h"
#include "core/events/IEventManager.h"
#include "core/game/IGameConstructsRepository.h"
#include "core/game/ILevelManager.h"
#include "core/game/ILevelMapGenerator.h"
#include "core/levels/Enviroment.h"
#include "core/levels/ILevel.h"
#include "core/prefabs/IGamePrefabRepository.h"
#include "core/scene/ISceneManager.h"
#include "engine/di/Container.h"
#include "engine/di/Hooks.h"
#include "engine/di/Inject.h"
#include "engine/render/Camera.h"
#include "engine/scene/Handle.h"

#include <glm/vec3.hpp>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class World;
}

namespace tarnwell::level {

/// The objects built for one grid of the level, by [row, column]; a destroyed object reads null.
class ObjectGrid {
public:
    void Allocate(std::size_t rows, std::size_t columns);
    [[nodiscard]] std::size_t Rows() const { return rows_; }
    [[nodiscard]] std::size_t Columns() const { return columns_; }
    /// Null outside the grid.
    [[nodiscard]] engine::GameObject* At(std::size_t row, std::size_t column) const;
    void Set(std::size_t row, std::size_t column, engine::GameObject* object);

private:
    std::size_t rows_ = 0;
    std::size_t columns_ = 0;
    std::vector<engine::Handle<engine::GameObject>> cells_;  // row by row
};

class LevelMapGenerator final : public core::ILevelMapGenerator, public engine::IInitializable {
public:
    /// The names of the floor and of the bystander spawner, part of the contract with the content.
    static constexpr const char* kTerrainParent = "TerrainParent";
    static constexpr const char* kSpawnerName = "EnvironmentPrefabSpawner";
    static constexpr const char* kDialogHost = "ModalDialogController.GameConstruct";
    static constexpr const char* kTerrainGrid = "TerrainGridSystem.GameConstruct";
    static constexpr const char* kPlayerCanvas = "PlayerCanvas.UICanvas";

    using Inject =
        engine::Deps<core::ISceneManager, core::ITerrainGridSystem, engine::Container, core::IUiRepository,
                     core::IEventManager, core::IGameConstructsRepository,
                     core::IAddressedAnimationClipRepository, core::IPrefabConfigurationProvider,
                     core::IDevice, engine::Maybe<core::ILevelManager>, core::IGamePrefabRepository,
                     core::IUnitActorInventoryUI, core::ILevelRepository, engine::Borrowed<engine::World>>;

    LevelMapGenerator(std::shared_ptr<core::ISceneManager> sceneManager,
                      std::shared_ptr<core::ITerrainGridSystem> terrainGrid, engine::Container& container,
                      std::shared_ptr<core::IUiRepository> uiRepository,
                      std::shared_ptr<core::IEventManager> eventManager,
                      std::shared_ptr<core::IGameConstructsRepository> constructs,
                      std::shared_ptr<core::IAddressedAnimationClipRepository> clips,
                      std::shared_ptr<core::IPrefabConfigurationProvider> configurations,
                      std::shared_ptr<core::IDevice> device,
                      std::shared_ptr<core::ILevelManager> levelManager,
                      std::shared_ptr<core::IGamePrefabRepository> prefabs,
                      std::shared_ptr<core::IUnitActorInventoryUI> inventoryUi,
                      std::shared_ptr<core::ILevelRepository> levelRepository, engine::World& world);

    /// Keeps the interface camera, which shows the loading screen until the level camera takes over.
    void Initialize() override;

    engine::Task Load() override;
    [[nodiscard]] int Progress() const override { return 0; }
    [[nodiscard]] std::string LoadingContext() const override { return loadingContext_; }

    [[nodiscard]] engine::GameObject* GetPlayer1() const override;
    [[nodiscard]] std::vector<engine::GameObject*> GetEnemies() const override;

    /// The floor tile built on the cell, or null.
    [[nodiscard]] engine::GameObject* GetObjectFromMapIndex(int row, int column) const;
    /// The object built for the cell of the game-object, unit-actor or objective grid, or null.
    [[nodiscard]] engine::GameObject* GetGameObject(int row, int column) const {
        return gameObjects_.At(row, column);
    }
    [[nodiscard]] engine::GameObject* GetUnitActor(int row, int column) const {
        return unitActors_.At(row, column);
    }
    [[nodiscard]] engine::GameObject* GetObjective(int row, int column) const {
        return objectives_.At(row, column);
    }
    /// The object holding the floor tiles, or null.
    [[nodiscard]] engine::GameObject* TerrainParent() const { return terrainParent_.Get(); }

private:
    using Placement = engine::GameObject& (LevelMapGenerator::*)(engine::GameObject&, int, int);

    engine::Task LoadSceneDependencies();
    void CreateDialogHost();
    void CreateInteractionControllers();
    std::shared_ptr<core::ILevel> ReadLevel();
    bool CreateTerrainGrid(const core::ILevel& level);
    void CreateCamera(const core::ILevel& level);
    void CreateMap(const std::shared_ptr<core::ILevel>& level);
    void LoadPrefabs();
    void CallSpawnOnArray(const core::TextGrid& names, ObjectGrid& destination, Placement placement,
                          const glm::vec3& scale);
    engine::GameObject* GetPrefab(const std::string& name, const glm::vec3& scale);
    engine::GameObject& SpawnNode(engine::GameObject& tile, int row, int column);
    engine::GameObject& SpawnObjectOnFloor(engine::GameObject& object, int row, int column);
    [[nodiscard]] std::optional<glm::vec3> CellPosition(int row, int column) const;
    [[nodiscard]] bool CanStart() const;
    engine::Task LoadEnvironment();
    void RemoveLevelBoundaries();
    void SetDefaultShader(const std::vector<engine::GameObject*>& objects);
    void AddNavMeshObstaclesDynamic();
    void BakeNavMesh();
    void CreateSkyBox();
    engine::Task SpawnEnvironmentalUnits();
    void InializePlayerUI(engine::GameObject& player);
    void InitialiseEnemyUI();
    engine::Task InitialiseCameraForGamePlay();
    void DestroyTerrainGrid();
    [[nodiscard]] engine::GameObject* FindInScene(std::string_view name) const;

    ObjectGrid map_;
    ObjectGrid gameObjects_;
    ObjectGrid unitActors_;
    ObjectGrid objectives_;
    std::optional<core::Enviroment> enviroment_;
    engine::Handle<engine::GameObject> terrainParent_;
    std::vector<engine::Handle<engine::GameObject>> navMeshSurfaces_;
    std::shared_ptr<core::ILevel> levelGenerator_;

    std::shared_ptr<core::ISceneManager> sceneManager_;
    std::shared_ptr<core::ITerrainGridSystem> terrainGrid_;
    engine::Container& container_;
    std::shared_ptr<core::IUiRepository> uiRepository_;
    std::shared_ptr<core::IEventManager> eventManager_;
    std::shared_ptr<core::IGameConstructsRepository> constructs_;
    std::shared_ptr<core::IAddressedAnimationClipRepository> clips_;
    std::shared_ptr<core::IPrefabConfigurationProvider> configurations_;
    std::shared_ptr<core::IDevice> device_;
    std::shared_ptr<core::ILevelManager> levelManager_;
    std::shared_ptr<core::IGamePrefabRepository> prefabs_;
    std::shared_ptr<core::IUnitActorInventoryUI> inventoryUi_;
    std::shared_ptr<core::ILevelRepository> levelRepository_;
    engine::World& world_;

    engine::Handle<engine::GameObject> tgf_;
    engine::Handle<engine::Camera> tempCamera_;
    std::string loadingContext_;
};

}  // namespace tarnwell::level
