/*
 * Builds a playable level from its stored description, one object per named grid cell, and then
 * dresses it with environment, navigation, sky, bystanders, displays and camera. Load fixes the
 * order, because later steps read what earlier ones left behind: map_ gives the height objects
 * stand on, unitActors_ yields the player and the enemies, and navMeshSurfaces_ holds the floor to
 * bake. An unreadable level, a missing terrain grid or a failed CanStart ends Load early, and
 * LevelLoaded is then not raised. The terrain grid is scaffolding that turns cells into positions
 * and is destroyed once the environment is in place.
 */
#include "level/LevelMapGenerator.h"

#include "core/config/CleanName.h"
#include "core/contracts/actors/ICamera.h"
#include "core/contracts/inventory/IInventory.h"
#include "core/events/EventType.h"
#include "core/game/WithHealthBar.h"
#include "core/prefabs/AttachInjected.h"
#include "core/prefabs/GamePrefabTypeName.h"
#include "core/prefabs/Layers.h"
#include "core/scene/ISceneContext.h"
#include "core/settings/GameSettings.h"
#include "core/settings/SpawnSettings.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/log/Log.h"
#include "engine/nav/NavMeshObstacle.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/scene/World.h"
#include "level/DefaultShader.h"
#include "level/EnviromentPrefabSpawner.h"

#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <array>
#include <string_view>
#include <utility>

namespace tarnwell::level {
namespace {

using core::GamePrefabType;

// The world height given to floor tiles and to the environment alike, so the two share one plane.
constexpr float kFloorHeight = 0.0f;
constexpr const char* kDefaultEnvironment = "Default.Enviroment";
constexpr const char* kObstacles = "Obstacles";
constexpr const char* kEnvironment = "Environment";
// The role of a unit actor is read from the start of its name, with case respected: "Player1" is
// the player, "player1" is not.
constexpr std::string_view kPlayerPrefix = "Player";
constexpr std::string_view kEnemyPrefix = "Enemy";

// The template groups of the level, in the order they are loaded.
constexpr std::array kObjectKinds = {GamePrefabType::GameObject,      GamePrefabType::Camera,
                                     GamePrefabType::PlayerUnitActor, GamePrefabType::UnitActor,
                                     GamePrefabType::Resource,        GamePrefabType::Terrain,
                                     GamePrefabType::Objective,       GamePrefabType::InteractionController,
                                     GamePrefabType::Particles,       GamePrefabType::Projectile,
                                     GamePrefabType::Visual,          GamePrefabType::Money,
                                     GamePrefabType::Collectable};
constexpr std::array kAnimationKinds = {GamePrefabType::Weapon,          GamePrefabType::Ammo,
                                        GamePrefabType::Skybox,          GamePrefabType::Avatar,
                                        GamePrefabType::AnimationClip,   GamePrefabType::Animator,
                                        GamePrefabType::PlayerController};

// Names of these kinds are made composed and scaled; any other name is a plain copy.
constexpr std::array<std::string_view, 5> kComposedKinds = {".unitactor", ".playerunitactor", ".gameobject",
                                                            ".objective", ".terrain"};

// The array's length comes in as a template argument, so both lists of kinds can use this despite
// their different sizes.
template <std::size_t N>
std::vector<std::string> Labels(const std::array<GamePrefabType, N>& kinds) {
    std::vector<std::string> labels;
    labels.reserve(N);
    for (GamePrefabType kind : kinds) labels.emplace_back(core::GamePrefabTypeName(kind));
    return labels;
}

bool StartsWith(const engine::GameObject& object, std::string_view prefix) {
    return std::string_view(object.Name()).starts_with(prefix);
}

bool Contains(std::string_view text, std::string_view part) {
    return text.find(part) != std::string_view::npos;
}

// Goes depth first, parents before children. An inactive object ends its branch, since nothing
// below it can be active in the hierarchy.
void CollectActive(engine::GameObject& object, std::vector<engine::GameObject*>& out) {
    if (!object.ActiveInHierarchy())
        return;
    out.push_back(&object);
    for (size_t i = 0; i < object.ChildCount(); ++i) CollectActive(object.Child(i), out);
}

// Null means no configuration or none of this type. The result points into the configuration's own
// value, so it must not outlive the configuration.
const core::SpawnSettings* SpawnSettingsOf(const core::IPrefabConfiguration* config) {
    if (config == nullptr || !config->HoldsConfigurationOf<core::SpawnSettings>(core::Config::SpawnSettings))
        return nullptr;
    return &config->GetConfigurationValue<core::SpawnSettings>(core::Config::SpawnSettings);
}

}  // namespace

// ----- ObjectGrid -----

void ObjectGrid::Allocate(std::size_t rows, std::size_t columns) {
    rows_ = rows;
    columns_ = columns;
    // Sizing the grid also empties it: handles from an earlier level are dropped.
    cells_.assign(rows * columns, nullptr);
}

engine::GameObject* ObjectGrid::At(std::size_t row, std::size_t column) const {
    // Cells outside the grid read as empty. The level's grids may differ in size, so an enemy's
    // cell can lie beyond the floor map and must still be a valid question.
    if (row >= rows_ || column >= columns_)
        return nullptr;
    // Rows lie one after another: with 4 columns, row 2 and column 1 is cell 2 * 4 + 1 = 9.
    return cells_[row * columns_ + column].Get();
}

void ObjectGrid::Set(std::size_t row, std::size_t column, engine::GameObject* object) {
    // A cell outside the grid is ignored, in keeping with At.
    if (row < rows_ && column < columns_)
        cells_[row * columns_ + column] = object;
}

// ----- LevelMapGenerator -----

LevelMapGenerator::LevelMapGenerator(
    std::shared_ptr<core::ISceneManager> sceneManager, std::shared_ptr<core::ITerrainGridSystem> terrainGrid,
    engine::Container& container, std::shared_ptr<core::IUiRepository> uiRepository,
    std::shared_ptr<core::IEventManager> eventManager,
    std::shared_ptr<core::IGameConstructsRepository> constructs,
    std::shared_ptr<core::IAddressedAnimationClipRepository> clips,
    std::shared_ptr<core::IPrefabConfigurationProvider> configurations, std::shared_ptr<core::IDevice> device,
    std::shared_ptr<core::ILevelManager> levelManager, std::shared_ptr<core::IGamePrefabRepository> prefabs,
    std::shared_ptr<core::IUnitActorInventoryUI> inventoryUi,
    std::shared_ptr<core::ILevelRepository> levelRepository, engine::World& world,
    std::shared_ptr<core::ISoundDriver> soundDriver)
    : sceneManager_(std::move(sceneManager)),
      terrainGrid_(std::move(terrainGrid)),
      container_(container),
      uiRepository_(std::move(uiRepository)),
      eventManager_(std::move(eventManager)),
      constructs_(std::move(constructs)),
      clips_(std::move(clips)),
      configurations_(std::move(configurations)),
      device_(std::move(device)),
      levelManager_(std::move(levelManager)),
      prefabs_(std::move(prefabs)),
      inventoryUi_(std::move(inventoryUi)),
      levelRepository_(std::move(levelRepository)),
      world_(world),
      soundDriver_(std::move(soundDriver)) {}

void LevelMapGenerator::Initialize() {
    // The sound driver may be absent; loading then goes on without touching the music.
    if (soundDriver_ != nullptr)
        soundDriver_->StopAudioClip(kMenuMusic);
    // Noted now, so that InitialiseCameraForGamePlay can remove it once the level's own camera has
    // taken over.
    tempCamera_ = uiRepository_->GetUiCamera();
}

engine::Task LevelMapGenerator::Load() {
    // Templates come first, because the steps below make instances of them.
    co_await LoadSceneDependencies();

    loadingContext_ = "Loading UI";
    CreateDialogHost();
    CreateInteractionControllers();
    if (levelManager_ != nullptr)
        levelManager_->Initialise();
    const std::shared_ptr<core::ILevel> level = ReadLevel();
    if (level == nullptr)
        co_return;
    // SpawnNode fills this list again; without the clearing, a second Load would check and bake
    // the previous level's tiles too.
    navMeshSurfaces_.clear();
    // Has to come before CreateMap, which asks the grid for the position of every object it
    // places.
    if (!CreateTerrainGrid(*level))
        co_return;
    CreateCamera(*level);
    loadingContext_ = "Building level map";
    CreateMap(level);
    // Checked before the environment is loaded, so an unplayable level stops before the costlier
    // steps.
    if (!CanStart()) {
        // LoadEnvironment normally removes the grid, but it is not reached on this path.
        DestroyTerrainGrid();
        co_return;
    }
    co_await LoadEnvironment();

    CreateSkyBox();
    co_await SpawnEnvironmentalUnits();

    loadingContext_ = "Initializing Unit actor UIs";
    // Dereferenced on the strength of CanStart, which let the level through only with exactly one
    // player; the steps in between must leave that player in place.
    InializePlayerUI(*GetPlayer1());
    InitialiseEnemyUI();
    co_await InitialiseCameraForGamePlay();

    // Raised after the displays and the camera have been set up, so listeners meet a level that is
    // ready to play.
    eventManager_->TriggerEvent(core::EventType::LevelLoaded);
    co_await engine::NextFrame();
}

// The three loads run one after another, each awaited before the next begins, so loadingContext_
// names the one in progress.
engine::Task LevelMapGenerator::LoadSceneDependencies() {
    loadingContext_ = "Loading animation clips";
    co_await clips_->LoadAssetsAsync();
    loadingContext_ = "Loading Asset groups";
    co_await prefabs_->LoadAssetsGroupsAsync(Labels(kObjectKinds));
    loadingContext_ = "Loading Animation asset groups";
    co_await prefabs_->LoadAssetsGroupsAsync(Labels(kAnimationKinds));
}

void LevelMapGenerator::CreateDialogHost() {
    const auto host = constructs_->GetPrefabInstance(kDialogHost);
    // A missing dialog host is a warning and not a reason to stop, unlike a missing terrain grid.
    if (!host)
        engine::Log::Warning("LevelMapGenerator: no dialog host ({0}): {1}", kDialogHost,
                             host.Error().message);
}

void LevelMapGenerator::CreateInteractionControllers() {
    for (engine::GameObject* controller :
         prefabs_->GetGameObjectsOfType(GamePrefabType::InteractionController))
        core::AddInGameUI(*controller, container_);
}

std::shared_ptr<core::ILevel> LevelMapGenerator::ReadLevel() {
    const auto& context = sceneManager_->SceneContext();
    const std::shared_ptr<core::ILevel> current = context != nullptr ? context->CurrentLevel() : nullptr;
    if (current == nullptr) {
        engine::Log::Error("LevelMapGenerator: no current level to build");
        return nullptr;
    }
    // The scene's current level serves as a key here: its name and zone find the level in the
    // repository, and the repository's copy is the one that gets built.
    auto found = levelRepository_->GetLevel(current->LevelName(), current->Zone());
    if (!found) {
        engine::Log::Error("LevelMapGenerator: the level {0} of the zone {1} cannot be read: {2}",
                           current->LevelName(), current->Zone(), found.Error().message);
        return nullptr;
    }
    return found.Value();
}

bool LevelMapGenerator::CreateTerrainGrid(const core::ILevel& level) {
    auto grid = constructs_->GetPrefabInstance(kTerrainGrid);
    if (!grid) {
        engine::Log::Error("LevelMapGenerator: the level cannot be built without {0}: {1}", kTerrainGrid,
                           grid.Error().message);
        return false;
    }
    // Kept as a handle, so DestroyTerrainGrid can remove the instance later.
    tgf_ = grid.Value();
    // The scale must be set before the first tile is placed, as cell positions depend on it.
    terrainGrid_->SetCellScale(level.GridCellSize().X, level.GridCellSize().Y);
    return true;
}

void LevelMapGenerator::CreateCamera(const core::ILevel& level) {
    const std::string& name = level.Camera();
    // With no name the scene's camera is left as it is, and CanStart decides whether the level can
    // go on.
    if (name.empty())
        return;
    engine::GameObject* camera = nullptr;
    // The weak device's variant is optional content: asked for only when it exists, so that its
    // absence logs no miss.
    const std::string lowQuality = "LowQuality" + name;
    if (device_->IsLowQuality() && prefabs_->GetPrefabName(lowQuality))
        camera = prefabs_->GetGameObject(lowQuality);
    // Reached on a strong device, on a weak one without a variant, and when the variant could not
    // be made. For "Main.Camera" the variant would be "LowQualityMain.Camera".
    if (camera == nullptr)
        camera = prefabs_->GetGameObject(name);
    // May store null when neither could be made; CanStart then reports the missing camera.
    sceneManager_->SceneContext()->SetCamera(camera);
}

void LevelMapGenerator::CreateMap(const std::shared_ptr<core::ILevel>& level) {
    // Must be set before LoadPrefabs, which reads the grid sizes from it, and it is used again by
    // the checks, the sky and the environment.
    levelGenerator_ = level;
    LoadPrefabs();
    // The floor first: everything else stands on the tile of its cell.
    if (!level->Map().Empty())
        CallSpawnOnArray(level->Map(), map_, &LevelMapGenerator::SpawnNode, glm::vec3(1.0f));
    if (!level->GameObjects().Empty())
        CallSpawnOnArray(level->GameObjects(), gameObjects_, &LevelMapGenerator::SpawnObjectOnFloor,
                         glm::vec3(1.0f));
    // The player stands in this grid as well: GetPlayer1 and GetEnemies both search the objects
    // placed from it.
    if (!level->Enemies().Empty()) {
        const core::Offset& scale = level->UnitActorScale();
        CallSpawnOnArray(level->Enemies(), unitActors_, &LevelMapGenerator::SpawnObjectOnFloor,
                         glm::vec3(scale.X, scale.Y, scale.Z));
    }
    if (!level->Objectives().Empty())
        CallSpawnOnArray(level->Objectives(), objectives_, &LevelMapGenerator::SpawnObjectOnFloor,
                         glm::vec3(1.0f));
}

// Loads no assets despite its name: it sizes the four object grids to match the level's text grids
// and remembers the environment.
void LevelMapGenerator::LoadPrefabs() {
    const core::ILevel& level = *levelGenerator_;
    map_.Allocate(level.Map().Rows(), level.Map().Columns());
    gameObjects_.Allocate(level.GameObjects().Rows(), level.GameObjects().Columns());
    unitActors_.Allocate(level.Enemies().Rows(), level.Enemies().Columns());
    objectives_.Allocate(level.Objectives().Rows(), level.Objectives().Columns());
    enviroment_ = level.Enviroment();
}

void LevelMapGenerator::CallSpawnOnArray(const core::TextGrid& names, ObjectGrid& destination,
                                         Placement placement, const glm::vec3& scale) {
    for (size_t row = 0; row < names.Rows(); ++row) {
        for (size_t column = 0; column < names.Columns(); ++column) {
            engine::GameObject* made = GetPrefab(names.At(row, column), scale);
            // An empty cell, or a name that yields no object, leaves its place in the destination
            // grid null. The placement method chooses between laying a floor tile and standing
            // something on one.
            if (made != nullptr)
                destination.Set(row, column,
                                &(this->*placement)(*made, static_cast<int>(row), static_cast<int>(column)));
        }
    }
}

engine::GameObject* LevelMapGenerator::GetPrefab(const std::string& name, const glm::vec3& scale) {
    if (name.empty())
        return nullptr;
    // The kind is matched in lower case anywhere in the name, so "Wall.GameObject" is composed and
    // scaled, while "Coin.Money" is copied and keeps its template's size. The leading dot counts:
    // ".unitactor" does not match inside ".playerunitactor", hence both are listed.
    const std::string lower = core::ToLowerInvariant(name);
    const bool composed = std::any_of(kComposedKinds.begin(), kComposedKinds.end(),
                                      [&](std::string_view kind) { return Contains(lower, kind); });
    if (!composed)
        return prefabs_->GetPrefabInstance(name, core::GameInstanceType::Game);
    engine::GameObject* made = prefabs_->GetGameObject(name);
    if (made != nullptr)
        made->GetTransform().SetLocalScale(scale);
    return made;
}

std::optional<glm::vec3> LevelMapGenerator::CellPosition(int row, int column) const {
    // No position means the cell is off the grid. That is logged, and callers then leave the
    // object where it was made.
    const auto position = terrainGrid_->CellGetPosition(terrainGrid_->CellGetIndex(row, column, false));
    if (!position)
        engine::Log::Warning("LevelMapGenerator: the cell [{0}, {1}] lies outside the terrain grid", row,
                             column);
    return position;
}

engine::GameObject& LevelMapGenerator::SpawnNode(engine::GameObject& tile, int row, int column) {
    // Takes x and z from the cell but sets the height to the floor's, whatever height the tile was
    // made with.
    if (const auto cell = CellPosition(row, column))
        tile.GetTransform().SetPosition({cell->x, kFloorHeight, cell->z});
    navMeshSurfaces_.emplace_back(&tile);
    tile.SetLayer(static_cast<int>(core::Layers::Floor));
    // The parent is made with the first tile. A map without tiles therefore has none, and
    // LoadEnvironment looks for a floor of that name in the scene.
    if (terrainParent_.Get() == nullptr) {
        engine::GameObject& parent = world_.CreateGameObject(kTerrainParent);
        parent.SetLayer(static_cast<int>(core::Layers::Floor));
        terrainParent_ = &parent;
    }
    tile.SetParent(terrainParent_.Get(), true);
    return tile;
}

// The height is the sum of the tile's height, half the tile's thickness and the height the object
// was made with. A tile at 0 with a half height of 0.5 and an object made at 1 give 1.5, so a
// template's own offset from the ground survives.
engine::GameObject& LevelMapGenerator::SpawnObjectOnFloor(engine::GameObject& object, int row, int column) {
    float base = 0.0f;
    float half = 0.0f;
    // Where the map has no tile both terms stay 0, and the object keeps its own height above zero.
    if (engine::GameObject* tile = GetObjectFromMapIndex(row, column)) {
        base = tile->GetTransform().Position().y;
        if (const auto* renderer = tile->GetComponent<engine::Renderer>())
            half = renderer->WorldBounds().extents.y;
    }
    // Read before SetPosition overwrites it.
    const float asMade = object.GetTransform().Position().y;
    if (const auto cell = CellPosition(row, column))
        object.GetTransform().SetPosition({cell->x, base + half + asMade, cell->z});
    return object;
}

engine::GameObject* LevelMapGenerator::GetObjectFromMapIndex(int row, int column) const {
    // Caught before the cast, which would turn -1 into the largest size_t.
    if (row < 0 || column < 0)
        return nullptr;
    return map_.At(static_cast<size_t>(row), static_cast<size_t>(column));
}

// The checks do not stop at the first failure, so one run logs a missing camera, a missing player
// and a bad tile together. Among the tiles, the first bad one is enough.
bool LevelMapGenerator::CanStart() const {
    const std::string& name = levelGenerator_->LevelName();
    bool ok = true;
    if (sceneManager_->SceneContext()->Camera().Get() == nullptr) {
        engine::Log::Error("LevelMapGenerator: the level {0} cannot start: it has no camera", name);
        ok = false;
    }
    // Null stands for no player and also for more than one, which is why the message says "exactly
    // one".
    if (GetPlayer1() == nullptr) {
        engine::Log::Error(
            "LevelMapGenerator: the level {0} cannot start: it needs exactly one unit actor named "
            "\"Player...\"",
            name);
        ok = false;
    }
    for (const auto& tile : navMeshSurfaces_) {
        engine::GameObject* object = tile.Get();
        // A renderer on a child of the tile counts too. Tiles that no longer exist are passed
        // over.
        if (object != nullptr && object->GetComponentInChildren<engine::Renderer>(true) == nullptr) {
            engine::Log::Error(
                "LevelMapGenerator: the level {0} cannot start: the floor tile {1} draws nothing", name,
                object->Name());
            ok = false;
            break;
        }
    }
    return ok;
}

// ----- environment and navigation -----

engine::Task LevelMapGenerator::LoadEnvironment() {
    const std::string name = enviroment_ ? enviroment_->EnvironmentPrefabName() : std::string();
    if (name.empty()) {
        co_await engine::NextFixedStep();
    } else {
        // On the floor's plane at the grid's centre, whose x and y are the world's x and z.
        const glm::vec2 centre = terrainGrid_->gridCenter();
        const glm::vec3 at(centre.x, kFloorHeight, centre.y);
        loadingContext_ = "Spawning environment";
        // The environment is not among the groups loaded earlier, so its asset is awaited before
        // an instance is made.
        co_await prefabs_->LoadAssetAsync(name);
        prefabs_->GetPrefabInstance(name, at, glm::quat(1, 0, 0, 0));
        // Runs once the environment is in the scene, since the object it searches for may be part
        // of it.
        AddNavMeshObstaclesDynamic();
        RemoveLevelBoundaries();
        co_await engine::NextFixedStep();
    }

    // Cell positions and the grid's centre have been read by now, and this holds whether or not an
    // environment was spawned.
    DestroyTerrainGrid();
    if (navMeshSurfaces_.empty()) {
        // A map without tiles walks on the environment's own floor, when it brings one.
        if (engine::GameObject* floor = FindInScene(kTerrainParent)) {
            std::vector<engine::GameObject*> all;
            floor->SetLayer(static_cast<int>(core::Layers::Floor));
            // The floor's direct children take the part of tiles here, with the same layer and the
            // same list as those SpawnNode records.
            for (size_t i = 0; i < floor->ChildCount(); ++i) {
                engine::GameObject& child = floor->Child(i);
                child.SetLayer(static_cast<int>(core::Layers::Floor));
                navMeshSurfaces_.emplace_back(&child);
            }
            CollectActive(*floor, all);
            SetDefaultShader(all);
            // BakeNavMesh works on terrainParent_, so the environment's floor has to take that
            // place first. Without such a floor nothing is baked.
            terrainParent_ = floor;
            BakeNavMesh();
        }
    } else {
        std::vector<engine::GameObject*> tiles;
        // Frames have passed since the tiles were placed, so the handles are asked again and lost
        // tiles are skipped.
        for (const auto& tile : navMeshSurfaces_) {
            if (tile.Get() != nullptr)
                tiles.push_back(tile.Get());
        }
        SetDefaultShader(tiles);
        BakeNavMesh();
    }
    // Static batching of the floor is left to the renderer, which draws its tiles as they are.
    co_await engine::NextFrame();
}

// Does two jobs in one walk over the active scene: it destroys the objects on the boundary layer
// and applies the default shader to what it found.
void LevelMapGenerator::RemoveLevelBoundaries() {
    std::vector<engine::GameObject*> active;
    // The objects are gathered before any is destroyed, so the walk over roots and children is not
    // disturbed by removals.
    for (engine::GameObject* root : world_.ActiveScene()->RootObjects()) CollectActive(*root, active);
    for (engine::GameObject* object : active) {
        if (object->Layer() == static_cast<int>(core::Layers::LevelBoundaries))
            world_.Destroy(*object);
    }
    SetDefaultShader(active);
}

void LevelMapGenerator::SetDefaultShader(const std::vector<engine::GameObject*>& objects) {
    // The qualified name is needed: inside the class, the member of the same name hides the free
    // function.
    level::SetDefaultShader(objects, *configurations_, std::nullopt);
}

void LevelMapGenerator::AddNavMeshObstaclesDynamic() {
    if (engine::GameObject* obstacles = FindInScene(kObstacles)) {
        for (engine::MeshRenderer* renderer :
             obstacles->GetComponentsInChildren<engine::MeshRenderer>(true)) {
            engine::GameObject& owner = renderer->Owner();
            // A piece that brings its own obstacle keeps it as configured and does not get a
            // second one.
            if (owner.GetComponent<engine::NavMeshObstacle>() != nullptr)
                continue;
            auto& obstacle = owner.AddComponent<engine::NavMeshObstacle>();
            obstacle.FitToMesh();
            obstacle.carving = true;
        }
    }
    // The environment's pieces would stop casting shadows here; the renderer casts none.
}

void LevelMapGenerator::BakeNavMesh() {
    engine::GameObject* floor = terrainParent_.Get();
    // No floor, no navigation mesh: a level without tiles or an environment floor passes through
    // quietly.
    if (floor == nullptr)
        return;
    auto& surface = floor->AddComponent<engine::NavMeshSurface>();
    surface.settings.agentTypeId = 0;
    // One surface on the parent covers the whole floor, because SpawnNode hangs every tile under
    // it. Colliders are not the source, so tiles need none.
    surface.collectChildren = true;
    surface.useColliders = false;
    surface.BuildNavMesh();
}

void LevelMapGenerator::DestroyTerrainGrid() {
    if (engine::GameObject* grid = tgf_.Get())
        world_.Destroy(*grid);
    // Clearing the handle makes a repeated call harmless.
    tgf_ = nullptr;
}

engine::GameObject* LevelMapGenerator::FindInScene(std::string_view name) const {
    engine::Scene* scene = world_.ActiveScene();
    if (scene == nullptr)
        return nullptr;
    // Roots are searched in scene order, each before its descendants, and the first exact match
    // wins; a second object of the same name is not seen.
    for (engine::GameObject* root : scene->RootObjects()) {
        if (root->Name() == name)
            return root;
        if (engine::GameObject* found = root->FindInDescendants(name))
            return found;
    }
    return nullptr;
}

// ----- sky, bystanders, heads-up display, camera -----

void LevelMapGenerator::CreateSkyBox() {
    // The one named cell, wherever the grid holds it.
    const core::TextGrid& sky = levelGenerator_->SkyBox();
    for (size_t row = 0; row < sky.Rows(); ++row) {
        for (size_t column = 0; column < sky.Columns(); ++column) {
            if (!sky.At(row, column).empty()) {
                prefabs_->GetPrefabInstance(sky.At(row, column));
                // Stops at the first named cell in reading order, so a level gets one sky at most.
                // A grid without names leaves the sky unset and logs nothing.
                return;
            }
        }
    }
}

engine::Task LevelMapGenerator::SpawnEnvironmentalUnits() {
    // The default settings stand unless the level's environment holds SpawnSettings of its own.
    // Those then replace the defaults as a whole; the two are not merged.
    const core::SpawnSettings* settings = SpawnSettingsOf(configurations_->GetConfigFor(kDefaultEnvironment));
    if (enviroment_ && !enviroment_->EnvironmentPrefabName().empty()) {
        if (const auto* own =
                SpawnSettingsOf(configurations_->GetConfigFor(enviroment_->EnvironmentPrefabName())))
            settings = own;
    }
    engine::GameObject* player = GetPlayer1();
    if (settings == nullptr || player == nullptr) {
        co_await engine::NextFrame();
        co_return;
    }
    engine::GameObject& host = world_.CreateGameObject(kSpawnerName);
    // The spawner's host takes the player's place and facing, so the bystanders can be laid out
    // around the player.
    host.GetTransform().SetPositionAndRotation(player->GetTransform().Position(),
                                               player->GetTransform().Rotation());
    auto& spawner = core::AttachInjected<EnviromentPrefabSpawner>(host, container_);
    // The settings still point into the configuration, which has to stay in place while this is
    // awaited.
    co_await spawner.SpawnPrefabs(*settings);
    co_await engine::NextFrame();
    co_await engine::NextFrame();
}

void LevelMapGenerator::InializePlayerUI(engine::GameObject& player) {
    // The canvas may be null. The inventory display is then initialised without one, and the
    // health bar is added all the same.
    engine::GameObject* canvas = uiRepository_->GetPrefabInstance(kPlayerCanvas);
    if (canvas != nullptr)
        core::AddInGameUI(*canvas, container_);
    if (auto* inventory = player.GetComponent<core::IInventory>())
        inventoryUi_->Initialise(*inventory, player, canvas);
    core::WithHealthBar(player, container_, engine::RenderMode::ScreenSpaceOverlay);
}

void LevelMapGenerator::InitialiseEnemyUI() {
    // Enemy bars hang in the world beside their owners, while the player's is laid over the
    // screen.
    for (engine::GameObject* enemy : GetEnemies())
        core::WithHealthBar(*enemy, container_, engine::RenderMode::WorldSpace);
}

engine::Task LevelMapGenerator::InitialiseCameraForGamePlay() {
    // Held as a handle because the camera object is used again after an await, when it might be
    // gone.
    engine::Handle<engine::GameObject> level = sceneManager_->SceneContext()->Camera();
    engine::Camera* camera = level.Get() != nullptr ? level->GetComponent<engine::Camera>() : nullptr;
    if (camera == nullptr) {
        engine::Log::Error("LevelMapGenerator: the level camera {0} has no camera",
                           level.Get() != nullptr ? level->Name() : std::string("(none)"));
        co_return;
    }
    camera->Owner().SetTag(std::string(core::LayerAndTagsConstants::TagCameraMain));
    engine::Handle<engine::Camera> main = camera;
    // The temporary camera stays until the end of this frame, so the change of cameras does not
    // fall in the middle of one.
    co_await engine::EndOfFrame();

    engine::Camera* temp = tempCamera_.Get();
    // The two can be the same camera, and destroying it would then take away the level's own view.
    if (temp != nullptr && temp != main.Get()) {
        // Untagged and switched off first, so a search for the main camera finds the level's one
        // however soon the destruction takes effect.
        temp->Owner().SetTag("Untagged");
        temp->Owner().SetActive(false);
        world_.Destroy(temp->Owner());
    }
    engine::GameObject* player = GetPlayer1();
    auto* rig = level.Get() != nullptr ? level->GetComponent<core::ICamera>() : nullptr;
    // A camera without an ICamera component is valid: it stays where its template put it and does
    // not get the player.
    if (rig != nullptr && player != nullptr && main.Get() != nullptr)
        rig->Init(*player, *main.Get());
}

// ----- lookups -----

engine::GameObject* LevelMapGenerator::GetPlayer1() const {
    engine::GameObject* player = nullptr;
    for (size_t row = 0; row < unitActors_.Rows(); ++row) {
        for (size_t column = 0; column < unitActors_.Columns(); ++column) {
            engine::GameObject* actor = unitActors_.At(row, column);
            if (actor == nullptr || !StartsWith(*actor, kPlayerPrefix))
                continue;
            // A second player makes the answer null instead of picking one, so the result does not
            // depend on the order of the cells.
            if (player != nullptr)
                return nullptr;
            player = actor;
        }
    }
    return player;
}

// Enemies come in reading order of the grid. An actor whose name starts with neither prefix
// appears in no lookup and gets no health bar from this class.
std::vector<engine::GameObject*> LevelMapGenerator::GetEnemies() const {
    std::vector<engine::GameObject*> enemies;
    for (size_t row = 0; row < unitActors_.Rows(); ++row) {
        for (size_t column = 0; column < unitActors_.Columns(); ++column) {
            engine::GameObject* actor = unitActors_.At(row, column);
            if (actor != nullptr && StartsWith(*actor, kEnemyPrefix))
                enemies.push_back(actor);
        }
    }
    return enemies;
}

}  // namespace tarnwell::level
