/*
 * Runs the map editor: it loads the templates, builds the button panels, and keeps the placed
 * objects and the level being edited. Load waits for the assets and then sets up the grid, one
 * object manager per category, a new level, the camera, the panels and the cell click handler. A
 * template button stores a selection, and a click on a cell then spawns that template, or marks
 * the cell when nothing is selected. The managers hold the placed objects while level_ holds
 * names, offsets and cell size, so loading or clearing has to treat both. Initialize must run
 * before Load, because the panels are hung on the canvas it finds.
 */
#include "mapbuilder/MapToolBuild2.h"

#include "core/commands/DelegateCommand.h"
#include "core/contracts/progress/ILevelRepository.h"
#include "core/contracts/ui/IGuiStrategy.h"
#include "core/contracts/ui/ISnapshotFactory.h"
#include "core/contracts/ui/IUiRepository.h"
#include "core/contracts/ui/PanelRectExtensions.h"
#include "core/contracts/ui/UIButtonType.h"
#include "core/events/IEventManager.h"
#include "core/game/IGameConstructsRepository.h"
#include "core/levels/Level.h"
#include "core/prefabs/GamePrefabType.h"
#include "core/prefabs/GamePrefabTypeName.h"
#include "core/prefabs/IGamePrefabRepository.h"
#include "core/prefabs/Layers.h"
#include "core/scene/NavigationCommand.h"
#include "engine/log/Log.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "mapbuilder/CategoryGridManagers.h"
#include "mapbuilder/EditorCommands.h"
#include "mapbuilder/LevelDialogPayloads.h"
#include "mapbuilder/MapBuilderCamera.h"
#include "mapbuilder/MapToolSpawnerHelper.h"
#include "mapbuilder/SkyBoxObjectGridManager.h"

#include <array>

namespace tarnwell::mapbuilder {

using core::GamePrefabType;
using core::GridObjectCategory;

namespace {

// The asset groups fetched before the editor starts. Each kind in ObjectCategoriesToUseForButtons
// has to be here as well, since its panel takes names and thumbnails from the loaded templates.
constexpr std::array kAssetGroups = {GamePrefabType::GameObject,
                                     GamePrefabType::Camera,
                                     GamePrefabType::PlayerUnitActor,
                                     GamePrefabType::UnitActor,
                                     GamePrefabType::Resource,
                                     GamePrefabType::Terrain,
                                     GamePrefabType::Weapon,
                                     GamePrefabType::Ammo,
                                     GamePrefabType::Skybox,
                                     GamePrefabType::Avatar,
                                     GamePrefabType::Objective,
                                     GamePrefabType::PlayerController,
                                     GamePrefabType::InteractionController,
                                     GamePrefabType::Particles,
                                     GamePrefabType::Projectile,
                                     GamePrefabType::Visual,
                                     GamePrefabType::Money,
                                     GamePrefabType::Enviroment};

constexpr glm::vec3 kUiCameraPosition{0.0f, 12.75f, -24.06f};
constexpr glm::vec3 kUiCameraTilt{45.0f, 0.0f, 0.0f};
// Used as the z coordinate of the environment; its x and y come from the grid's centre.
constexpr float kEnvironmentHeight = 0.2f;
// One rotation for all thumbnails, so the icons show their templates from the same angle.
constexpr glm::vec3 kThumbnailRotation{345.8529f, 313.8297f, 14.28433f};

// The labels are the type names themselves, so an asset group must be labelled exactly as
// GamePrefabTypeName spells its kind.
std::vector<std::string> Labels() {
    std::vector<std::string> labels;
    for (GamePrefabType kind : kAssetGroups) labels.emplace_back(core::GamePrefabTypeName(kind));
    return labels;
}

glm::vec3 ToVec(const core::Offset& offset) {
    return {offset.X, offset.Y, offset.Z};
}

}  // namespace

// Only stores what it is given. The world is kept by reference and must outlive this object.
MapToolBuild2::MapToolBuild2(
    std::shared_ptr<core::IGuiStrategy> gui, std::shared_ptr<core::ISceneManager> scenes,
    std::shared_ptr<core::IGamePrefabRepository> prefabs, std::shared_ptr<core::IEventManager> events,
    std::shared_ptr<core::ISnapshotFactory> snapshots, std::shared_ptr<core::ITerrainGridSystem> grid,
    std::shared_ptr<core::IUiRepository> ui, std::shared_ptr<core::ILevelRepository> levels,
    std::shared_ptr<core::IGameConstructsRepository> constructs, engine::World& world)
    : gui_(std::move(gui)),
      scenes_(std::move(scenes)),
      prefabs_(std::move(prefabs)),
      events_(std::move(events)),
      snapshots_(std::move(snapshots)),
      grid_(std::move(grid)),
      ui_(std::move(ui)),
      levels_(std::move(levels)),
      constructs_(std::move(constructs)),
      world_(world) {}

MapToolBuild2::~MapToolBuild2() = default;

// A missing canvas is logged but stops nothing: the panels are still built later and then stay
// without this parent.
void MapToolBuild2::Initialize() {
    canvas_ = ui_->GetPrefabInstance(kCanvas);
    if (!canvas_)
        engine::Log::Error("Editor: no canvas ({0}) for the button panels", kCanvas);
}

// The order here is the order in which the category panels are handed to the left sliding control.
// The list is built once and shared by reference.
const std::vector<GamePrefabType>& MapToolBuild2::ObjectCategoriesToUseForButtons() {
    static const std::vector<GamePrefabType> kinds = {
        GamePrefabType::GameObject, GamePrefabType::Objective, GamePrefabType::Skybox,
        GamePrefabType::Terrain,    GamePrefabType::UnitActor, GamePrefabType::PlayerUnitActor};
    return kinds;
}

// Picking a template also switches rectangle selection off, so the next click on a cell places an
// object instead of starting a selection.
void MapToolBuild2::ChangePrefab(core::BuildToolButtonData item) {
    SetSelectedButtonData(std::move(item));
    grid_->setEnableRectangleSelection(false);
}

// The part of the key before its first ".": "WoodenCrate.gameObject" is labelled "WoodenCrate".
static std::string TemplateLabel(std::string_view templateKey) {
    // Without a dot, find returns npos and substr takes the whole key, so "Crate" stays "Crate".
    return std::string(templateKey.substr(0, templateKey.find('.')));
}

// Builds one panel with a button for each template name of the kind. Each button's action holds
// its own copy of the data but a plain pointer to this object, so it must not be pressed after the
// object is gone.
engine::GameObject& MapToolBuild2::TemplatePanel(GamePrefabType kind) {
    const std::string_view kindName = core::GamePrefabTypeName(kind);
    engine::Log::Info("Editor: Adding button for category:{0}", kindName);
    engine::GameObject& panel = gui_->GetGridPanel(engine::TextAnchor::UpperCenter, 150, 150, 0, 0);
    panel.SetName(std::string(kindName));
    const glm::vec2 size = grid_->cellSize();
    for (const std::string& name : prefabs_->GetPrefabNamesOfType(kind)) {
        engine::Log::Info("Editor: Adding button for object:{0}", name);
        core::BuildToolButtonData data{nullptr, name};
        // A template without a snapshot still gets its button, with a null sprite and the label
        // alone.
        if (auto sprite =
                snapshots_->CreateSnapshot(name, 64, 64, size, {0.5f, 0.5f}, 600.0f, {0.0f, 0.0f, 50.0f},
                                           glm::vec3(1.0f), kThumbnailRotation))
            data.sprite = std::make_shared<engine::Sprite>(std::move(*sprite));
        auto command = std::make_shared<core::DelegateCommand<std::any>>(
            TemplateLabel(name), [this, data](std::any) { ChangePrefab(data); }, data.sprite, "",
            engine::Handle<engine::GameObject>(), "", std::any(), true, false);
        gui_->AddButtonTo(command, panel, core::UIButtonType::MainIconButton, 150.0f, 0.0f, false);
    }
    return panel;
}

// Builds the panel of fixed commands; the order of the array is the order of the buttons. It must
// not be called from the constructor, because shared_from_this needs an object already owned by a
// shared_ptr and throws otherwise.
engine::GameObject& MapToolBuild2::CommandPanel() {
    engine::GameObject& panel = gui_->GetGridPanel(engine::TextAnchor::UpperCenter, 100, 200, 0, 0);
    panel.SetName("Main Menu");
    const auto self = std::static_pointer_cast<core::IMapToolBuilder>(shared_from_this());
    // Fills in the arguments that the two inline commands have in common, so each gives only its
    // label and its action.
    const auto delegate = [](std::string verb, std::function<void(std::any)> action) {
        return std::make_shared<core::DelegateCommand<std::any>>(std::move(verb), std::move(action), nullptr,
                                                                 "", engine::Handle<engine::GameObject>(), "",
                                                                 std::any(), true, false);
    };
    const std::shared_ptr<core::ICommand> commands[] = {
        std::make_shared<SpawnPrefabCommand>(self, prefabs_, grid_),
        std::make_shared<DeSelectPrefabCommand>(self),
        std::make_shared<ToggleEnvironmentCommand>(self),
        std::make_shared<DeleteSelectedPrefabCommand>(self, grid_),
        std::make_shared<ExportLevelCommand>(self, events_, levels_),
        delegate("Settings",
                 [this](std::any) {
                     // level_ is read when the button is pressed, not when the panel is built, so
                     // the dialog gets the current level even after GetLevelContent has replaced
                     // it.
                     events_->TriggerEvent(core::EventType::ShowDialog,
                                           std::make_shared<LevelSettingsPayLoad>(level_));
                 }),
        delegate("Load lvl",
                 [this, self](std::any) {
                     // The dialog receives this object itself, through which it can reach the
                     // editor.
                     events_->TriggerEvent(core::EventType::ShowDialog,
                                           std::make_shared<LevelLoaderDialogPayLoad>(self));
                 }),
        std::make_shared<CameraViewCommand>(ui_->GetUiCamera()),
        std::make_shared<core::NavigationCommand>("Main Menu", "MainMenu", scenes_, events_, false, 0.3f,
                                                  nullptr),
    };
    for (const auto& command : commands)
        gui_->AddButtonTo(command, panel, core::UIButtonType::MainButton, 90.0f, 0.0f, false);
    engine::Log::Info("Editor: Added static buttons.");
    return panel;
}

// Builds all panels first, then wraps them in two sliding controls, the categories on the left and
// the commands on the right, and attaches both to the canvas.
void MapToolBuild2::ConstructPrefabPanelButtons() {
    core::GameObjects categoryPanels;
    for (GamePrefabType kind : ObjectCategoriesToUseForButtons())
        categoryPanels.push_back(&TemplatePanel(kind));
    engine::Log::Info("Editor: Created all panel buttons.");
    engine::GameObject& right = CommandPanel();
    engine::GameObject* left =
        gui_->GetSlidingPanelItemsControl(400.0f, categoryPanels, core::AnchorPresets::VertStretchLeft);
    engine::Log::Info("Editor: Added left panel.");
    engine::GameObject* rightControl =
        gui_->GetSlidingPanelItemsControl(400.0f, {&right}, core::AnchorPresets::VertStretchRight);
    engine::Log::Info("Editor: Added right panel.");
    engine::GameObject* canvas = canvas_.Get();
    for (engine::GameObject* control : {left, rightControl}) {
        // Either control may be null, and so may the canvas if Initialize found none; the control
        // is then left where it is.
        if (control == nullptr || canvas == nullptr)
            continue;
        // Parent first, then the local values, since these are relative to the new parent. Scale
        // 1, the identity rotation (w first) and position 0 drop whatever pose the control was
        // created with.
        control->SetParent(canvas, false);
        control->GetTransform().SetLocalScale(glm::vec3(1.0f));
        control->GetTransform().SetLocalRotation({1, 0, 0, 0});
        control->GetTransform().SetLocalPosition(glm::vec3(0.0f));
    }
    engine::Log::Info("Editor: Finished creating buttons panels.");
}

// Set-up instantiates templates by name and takes snapshots of them, so it may only start once the
// groups are loaded.
engine::Task MapToolBuild2::Load() {
    co_await prefabs_->LoadAssetsGroupsAsync(Labels());
    SetUpEditor();
}

// Clears what an earlier session left, then builds the editor in order of need: grid, managers,
// level, panels, click handler, first refresh. The level has to exist before Refresh, which reads
// its environment and cell size.
void MapToolBuild2::SetUpEditor() {
    selectedCells_.clear();
    gridObjectMgr_.clear();
    selectedButtonData_.reset();
    const auto grid = constructs_->GetPrefabInstance(kTerrainGrid);
    // The grid is the one part the editor cannot do without: this return comes before any manager,
    // level or button is made. A missing input controller or dialog host only brings a warning.
    if (!grid) {
        engine::Log::Error("Editor: cannot start without {0}: {1}", kTerrainGrid, grid.Error().message);
        return;
    }
    if (prefabs_->GetPrefabInstance(kInputController) == nullptr)
        engine::Log::Warning("Editor: no input controller ({0})", kInputController);
    if (const auto host = constructs_->GetPrefabInstance(kDialogHost); !host)
        engine::Log::Warning("Editor: no dialog host ({0}): {1}", kDialogHost, host.Error().message);

    // Objects of a category that has no manager here are destroyed by AddObject rather than
    // placed.
    RegisterCategory(std::make_unique<TerrainObjectiveGridManager>());
    RegisterCategory(std::make_unique<GameObjectGridManager>());
    RegisterCategory(std::make_unique<ObjectiveObjectGridManager>());
    RegisterCategory(std::make_unique<UnitActorObjectManager>());
    RegisterCategory(std::make_unique<EnviromentObjectGridManager>());
    RegisterCategory(std::make_unique<SkyBoxObjectGridManager>());
    // Has to follow the registrations, as it sizes only the managers already in the map.
    Initialise(grid_->rowCount(), grid_->columnCount());

    engine::Camera* camera = ui_->GetUiCamera();
    if (camera != nullptr) {
        engine::Transform& pose = camera->Owner().GetTransform();
        pose.SetPosition(kUiCameraPosition);
        pose.Rotate(kUiCameraTilt);
    }
    level_ = NewLevel(grid_->rowCount(), grid_->columnCount());
    // The camera component gets the same event manager as the editor; without a UI camera the
    // editor runs on without it.
    if (camera != nullptr)
        camera->Owner().AddComponent<MapBuilderCamera>(events_);
    engine::Log::Info("Editor: Building panel buttons...");
    ConstructPrefabPanelButtons();
    engine::Log::Info("Editor: Panel buttons built...");
    // The mouse button is ignored, so any button the grid reports counts as a cell click.
    grid_->AddOnCellClick([this](int cellIndex, int /*button*/) { HandleClick(cellIndex); });
    // The editor opens showing its grid: every cell coloured by the collider scan, at the level's
    // cell size.
    Refresh();
}

// The new level's main grids match the terrain grid, so each cell has a place for its name.
std::shared_ptr<core::Level> MapToolBuild2::NewLevel(int rows, int columns) {
    const auto size = [&] {
        // Negative counts become 0 before the cast: -1 turned into size_t would ask for an
        // enormous grid. Each call makes a separate grid, so the layers share no cells.
        return core::TextGrid(static_cast<std::size_t>(std::max(rows, 0)),
                              static_cast<std::size_t>(std::max(columns, 0)));
    };
    return std::make_shared<core::Level>(size(), size(), size(), size(),
                                         core::Enviroment("", {0.0f, -0.2f, 0.0f}), core::TextGrid(1, 1), "",
                                         "");
}

void MapToolBuild2::Initialise(int rows, int columns) {
    for (auto& [category, manager] : gridObjectMgr_) manager->Initialize(rows, columns);
}

// Passing nullopt clears the selection. HandleClick goes by this value alone to decide between
// spawning and marking a cell.
void MapToolBuild2::SetSelectedButtonData(std::optional<core::BuildToolButtonData> data) {
    // A button without a template selects nothing.
    if (data && !data->prefabGameObjectName.empty())
        selectedButtonData_ = std::move(*data);
    else
        selectedButtonData_.reset();
}

// The first manager of a category wins: for a second one try_emplace leaves the map as it is, the
// newcomer is destroyed with the parameter, and the result is false.
bool MapToolBuild2::RegisterCategory(std::unique_ptr<core::IGridObjectManager> manager) {
    // Read before the call below, because the manager may be moved from there.
    const GridObjectCategory category = manager->Category();
    return gridObjectMgr_.try_emplace(category, std::move(manager)).second;
}

std::optional<core::ObjectGridView> MapToolBuild2::GetObjectGrid(GridObjectCategory category) const {
    const auto found = gridObjectMgr_.find(category);
    if (found == gridObjectMgr_.end())
        return std::nullopt;
    return found->second->GetAllObjects();
}

// Takes over the object: afterwards it is either held by its category's manager or destroyed, so a
// caller must not rely on it. The level's offset is added to the cell position: a GameObject at
// (4, 0, 2) with the offset (0, 0.5, 0) goes to (4, 0.5, 2). Only unit actors are given the
// level's scale; the others get 1.
void MapToolBuild2::AddObject(GridObjectCategory category, int row, int column, engine::GameObject& go,
                              glm::vec3 position) {
    glm::vec3 scale{1.0f};
    if (category == GridObjectCategory::UnitActor) {
        scale = ToVec(level_->UnitActorScale());
        position += ToVec(level_->UnitActorOffset());
    } else if (category == GridObjectCategory::GameObject) {
        position += ToVec(level_->ObjectOffset());
    } else if (category == GridObjectCategory::Terrain) {
        position += ToVec(level_->TerrainOffset());
    }
    const auto found = gridObjectMgr_.find(category);
    if (found == gridObjectMgr_.end() || !found->second->Add(row, column, go, position, scale)) {
        // Nothing keeps an object no grid holds: it would stay in the scene and never be saved.
        world_.Destroy(go);
    }
}

// Takes the object out of its grid without a Destroy call of its own; ClearCategory shows the pair
// of steps that also removes it from the scene.
void MapToolBuild2::RemoveObject(GridObjectCategory category, int row, int column) {
    if (const auto found = gridObjectMgr_.find(category); found != gridObjectMgr_.end())
        found->second->Remove(row, column);
}

// Null stands for an unregistered category as well as for whatever the manager reports as null.
engine::GameObject* MapToolBuild2::GetObject(GridObjectCategory category, int row, int column) const {
    const auto found = gridObjectMgr_.find(category);
    return found != gridObjectMgr_.end() ? found->second->Get(row, column) : nullptr;
}

// Spawns one object for each named cell of a saved layer and hands it to AddObject.
void MapToolBuild2::LoadLevelContent(GridObjectCategory category, const core::TextGrid& categoryArray) {
    for (std::size_t r = 0; r < categoryArray.Rows(); ++r) {
        for (std::size_t c = 0; c < categoryArray.Columns(); ++c) {
            const std::string& name = categoryArray.At(r, c);
            if (name.empty())
                continue;
            const int row = static_cast<int>(r);
            const int column = static_cast<int>(c);
            // The sky box has one cell whatever the terrain grid; other cells outside it are skipped.
            const int index =
                category == GridObjectCategory::SkyBox ? 0 : grid_->CellGetIndex(row, column, false);
            // Asked before anything is instantiated, so a cell outside the terrain grid leaves no
            // stray object in the scene.
            const std::optional<glm::vec3> position = grid_->CellGetPosition(index);
            if (!position)
                continue;
            // A name with no template is passed over and the rest of the layer still loads.
            if (engine::GameObject* instance = prefabs_->GetPrefabInstance(name))
                AddObject(category, row, column, *instance, *position);
        }
    }
}

// Makes the given level current, which must not be null, and spawns its layers. level_ has to be
// set first because AddObject reads its offsets, and Refresh has to come before the layers so that
// cell positions are taken at the new cell scale. Objects placed earlier are not removed here.
void MapToolBuild2::GetLevelContent(std::shared_ptr<core::ILevel> level) {
    level_ = std::move(level);
    Refresh();
    LoadLevelContent(GridObjectCategory::Terrain, level_->Map());
    LoadLevelContent(GridObjectCategory::GameObject, level_->GameObjects());
    LoadLevelContent(GridObjectCategory::UnitActor, level_->Enemies());
    LoadLevelContent(GridObjectCategory::Objective, level_->Objectives());
    LoadLevelContent(GridObjectCategory::SkyBox, level_->SkyBox());
}

// Empties four layers, both the placed objects and their cells in the current level. The sky box
// and the environment are not among them.
void MapToolBuild2::ClearSpawnedCategories() {
    using Getter = const core::TextGrid& (core::ILevel::*)() const;
    using Setter = void (core::ILevel::*)(core::TextGrid);
    // Pairs a layer's getter and setter with its category, so one loop can serve all four. A layer
    // with a mismatched pair would write its cells into another.
    struct Layer {
        Getter get;
        Setter set;
        GridObjectCategory category;
    };
    const Layer layers[] = {
        {&core::ILevel::Map, &core::ILevel::SetMap, GridObjectCategory::Terrain},
        {&core::ILevel::Enemies, &core::ILevel::SetEnemies, GridObjectCategory::UnitActor},
        {&core::ILevel::GameObjects, &core::ILevel::SetGameObjects, GridObjectCategory::GameObject},
        {&core::ILevel::Objectives, &core::ILevel::SetObjectives, GridObjectCategory::Objective},
    };
    for (const Layer& layer : layers) {
        // The getter gives a const reference, so the grid is copied, changed and written back
        // through the setter.
        core::TextGrid grid = ((*level_).*layer.get)();
        ClearCategory(grid, "", layer.category);
        ((*level_).*layer.set)(std::move(grid));
    }
}

// Handles two independent sizes: the manager's grid for the objects and the passed grid for the
// names. The names are overwritten with value even when the category has no manager.
void MapToolBuild2::ClearCategory(core::TextGrid& categoryArray, const std::string& value,
                                  GridObjectCategory category) {
    const auto manager = gridObjectMgr_.find(category);
    if (manager != gridObjectMgr_.end()) {
        // Every placed object of the category, also those outside the level's own grid.
        const core::ObjectGridView placed = manager->second->GetAllObjects();
        for (int r = 0; r < placed.rows; ++r) {
            for (int c = 0; c < placed.columns; ++c) {
                if (engine::GameObject* object = placed.At(r, c)) {
                    // Removed from the manager before it is destroyed, so the manager never keeps
                    // a pointer to a dead object.
                    manager->second->Remove(r, c);
                    world_.Destroy(*object);
                }
            }
        }
    }
    for (std::size_t r = 0; r < categoryArray.Rows(); ++r)
        for (std::size_t c = 0; c < categoryArray.Columns(); ++c) categoryArray.At(r, c) = value;
}

// Colours every cell by whether a box cast from it along +y meets the level boundary layer,
// replacing any earlier colour, that of selected cells included. Without a physics world all cells
// come out free.
void MapToolBuild2::ScanForColliders() {
    engine::GameObject* environment = currentEnvironment_.Get();
    // An inactive environment's colliders would not be hit, so it is switched on for the scan. It
    // is switched off afterwards whatever its state was before, which also hides one shown by
    // ToggleEnvironment.
    if (environment != nullptr)
        environment->SetActive(true);
    const auto* physics = world_.FindModule<engine::PhysicsWorld>();
    // The mask has one bit set, the one at the layer's number: layer 3 would give 8.
    const engine::LayerMask mask = 1u << static_cast<int>(core::Layers::LevelBoundaries);
    const int rows = grid_->rowCount();
    const int columns = grid_->columnCount();
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            // Cells are numbered row by row: with 10 columns, row 2 and column 3 give 23.
            const int index = r * columns + c;
            const std::optional<glm::vec3> at = grid_->CellGetPosition(index);
            engine::RaycastHit hit;
            const bool blocked =
                physics != nullptr && at &&
                physics->BoxCast(*at, {0.5f, 0.5f, 1.0f}, {0.0f, 1.0f, 0.0f}, hit, {1, 0, 0, 0}, 5.0f, mask);
            grid_->CellSetColor(index, blocked ? kBoundaryColor : kFreeColor);
        }
    }
    if (environment != nullptr)
        environment->SetActive(false);
}

// The environment is spawned and scanned at the old cell scale; the scan in ClearAll, after
// SetCellScale, is the one whose colours remain. Any selection is lost.
void MapToolBuild2::Refresh() {
    SpawnEnviroment();
    grid_->SetCellScale(level_->GridCellSize().X, level_->GridCellSize().Y);
    ClearAll();
}

// The old environment goes first, even if the level names none or its template is not found, so
// the two are never left side by side.
void MapToolBuild2::SpawnEnviroment() {
    if (engine::GameObject* old = currentEnvironment_.Get())
        world_.Destroy(*old);
    // Reset here so that after an early return the next scan finds no environment.
    currentEnvironment_ = nullptr;
    const auto& record = level_->Enviroment();
    if (!record || record->EnvironmentPrefabName().empty())
        return;
    engine::GameObject* instance = prefabs_->GetPrefabInstance(record->EnvironmentPrefabName());
    if (instance == nullptr)
        return;
    const glm::vec2 centre = grid_->gridCenter();
    instance->GetTransform().SetPosition({centre.x, centre.y, kEnvironmentHeight});
    // Must be set before the scan, which reaches the environment through this handle.
    currentEnvironment_ = instance;
    ScanForColliders();
    instance->SetActive(false);
}

void MapToolBuild2::ClearAll() {
    // Selected cells store the column in x and the row in y, hence the swapped order. Clearing
    // comes before the scan, which then gives these cells their free or boundary colour again.
    for (const core::GridCell& cell : selectedCells_) grid_->CellClear(grid_->CellGetIndex(cell.y, cell.x));
    ScanForColliders();
    selectedCells_.clear();
}

// Shows or hides the environment until the next scan, which hides it again; without one it does
// nothing.
void MapToolBuild2::ToggleEnvironment() {
    if (engine::GameObject* environment = currentEnvironment_.Get())
        environment->SetActive(!environment->ActiveSelf());
}

// With a template selected the click goes to the spawner and marks nothing. Otherwise the cell is
// coloured and remembered until ClearAll; an index without a cell is ignored.
void MapToolBuild2::HandleClick(int cellIndex) {
    if (selectedButtonData_) {
        MapToolSpawnerHelper::SpawnPrefab(cellIndex, *this, *prefabs_, *grid_);
        return;
    }
    const std::optional<core::Cell> cell = grid_->GetCell(cellIndex);
    if (!cell)
        return;
    grid_->CellSetColor(cellIndex, kSelectedColor);
    // Column first, then row, as ClearAll expects. Clicking the same cell again adds another
    // entry, so the list may hold duplicates.
    selectedCells_.emplace_back(cell->column, cell->row, 0);
}

}  // namespace tarnwell::mapbuilder
