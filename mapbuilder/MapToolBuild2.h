#pragma once
// The level editor of the scene "MapBuilder2": its loader and the owner of its state. Load makes
// the terrain cell grid, the dialog host and the six category managers sized to the grid, poses
// the interface camera over the grid, starts a new level with four separate empty grids of the
// terrain grid's size and listens to cell clicks: a click places the selected template, or selects
// the cell when none is selected. The environment is spawned hidden by every Refresh and shown by
// ToggleEnvironment.

#include "core/game/IMapToolBuilder.h"
#include "core/prefabs/GamePrefabType.h"
#include "engine/di/Hooks.h"
#include "engine/di/Inject.h"
#include "engine/scene/Handle.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class World;
}

namespace tarnwell::core {
class IEventManager;
class IGuiStrategy;
class ISceneManager;
class ISnapshotFactory;
class IGameConstructsRepository;
class IGamePrefabRepository;
class ILevelRepository;
class IUiRepository;
class Level;
}  // namespace tarnwell::core

namespace tarnwell::mapbuilder {

class MapToolBuild2 final : public core::IMapToolBuilder,
                            public engine::IInitializable,
                            public std::enable_shared_from_this<MapToolBuild2> {
public:
    static constexpr const char* kCanvas = "BlankCanvas.UICanvas";
    static constexpr const char* kTerrainGrid = "TerrainGridSystem.GameConstruct";
    static constexpr const char* kDialogHost = "ModalDialogController.GameConstruct";
    static constexpr const char* kInputController = "MapInputController.PlayerController";
    /// Cell colours of the collider scan: under a level boundary, and free.
    static constexpr glm::vec4 kBoundaryColor{0.4f, 0.4f, 0.4f, 1.0f};
    static constexpr glm::vec4 kFreeColor{1.0f, 0.38f, 0.27f, 1.0f};
    static constexpr glm::vec4 kSelectedColor{1.0f, 1.0f, 1.0f, 1.0f};

    using Inject = engine::Deps<core::IGuiStrategy, core::ISceneManager, core::IGamePrefabRepository,
                                core::IEventManager, core::ISnapshotFactory, core::ITerrainGridSystem,
                                core::IUiRepository, core::ILevelRepository, core::IGameConstructsRepository,
                                engine::Borrowed<engine::World>>;

    MapToolBuild2(std::shared_ptr<core::IGuiStrategy> gui, std::shared_ptr<core::ISceneManager> scenes,
                  std::shared_ptr<core::IGamePrefabRepository> prefabs,
                  std::shared_ptr<core::IEventManager> events,
                  std::shared_ptr<core::ISnapshotFactory> snapshots,
                  std::shared_ptr<core::ITerrainGridSystem> grid, std::shared_ptr<core::IUiRepository> ui,
                  std::shared_ptr<core::ILevelRepository> levels,
                  std::shared_ptr<core::IGameConstructsRepository> constructs, engine::World& world);
    ~MapToolBuild2() override;

    void Initialize() override;
    engine::Task Load() override;
    [[nodiscard]] int Progress() const override { return 0; }
    [[nodiscard]] std::string LoadingContext() const override { return {}; }

    [[nodiscard]] const std::optional<core::BuildToolButtonData>& SelectedButtonData() const override {
        return selectedButtonData_;
    }
    void SetSelectedButtonData(std::optional<core::BuildToolButtonData> data) override;
    [[nodiscard]] std::vector<core::GridCell>& SelectedCells() override { return selectedCells_; }
    [[nodiscard]] const std::shared_ptr<core::ILevel>& Level() const override { return level_; }
    void SetLevel(std::shared_ptr<core::ILevel> level) override { level_ = std::move(level); }

    bool RegisterCategory(std::unique_ptr<core::IGridObjectManager> manager) override;
    [[nodiscard]] std::optional<core::ObjectGridView> GetObjectGrid(
        core::GridObjectCategory category) const override;
    void AddObject(core::GridObjectCategory category, int row, int column, engine::GameObject& go,
                   glm::vec3 position) override;
    void RemoveObject(core::GridObjectCategory category, int row, int column) override;
    [[nodiscard]] engine::GameObject* GetObject(core::GridObjectCategory category, int row,
                                                int column) const override;
    void LoadLevelContent(core::GridObjectCategory category, const core::TextGrid& categoryArray) override;
    void GetLevelContent(std::shared_ptr<core::ILevel> level) override;
    void ClearSpawnedCategories() override;
    void ClearCategory(core::TextGrid& categoryArray, const std::string& value,
                       core::GridObjectCategory category) override;
    void ScanForColliders() override;
    void Refresh() override;
    void ToggleEnvironment() override;

    /// A cell click: places the selected template there, or selects the cell.
    void HandleClick(int cellIndex);
    /// A template button: selects its template for placement.
    void ChangePrefab(core::BuildToolButtonData item);
    /// The template kinds that get a button panel, in panel order.
    static const std::vector<core::GamePrefabType>& ObjectCategoriesToUseForButtons();
    /// The level Load starts with: four separate empty grids of rows x columns, a 1 x 1 empty sky
    /// box, an environment without a template at (0, -0.2, 0), the record's other defaults.
    [[nodiscard]] static std::shared_ptr<core::Level> NewLevel(int rows, int columns);
    /// The environment's instance, shown or hidden; null without one.
    [[nodiscard]] engine::GameObject* Environment() const { return currentEnvironment_.Get(); }

private:
    void SetUpEditor();
    void ConstructPrefabPanelButtons();
    [[nodiscard]] engine::GameObject& TemplatePanel(core::GamePrefabType kind);
    [[nodiscard]] engine::GameObject& CommandPanel();
    void Initialise(int rows, int columns);
    void SpawnEnviroment();
    void ClearAll();

    std::shared_ptr<core::IGuiStrategy> gui_;
    std::shared_ptr<core::ISceneManager> scenes_;
    std::shared_ptr<core::IGamePrefabRepository> prefabs_;
    std::shared_ptr<core::IEventManager> events_;
    std::shared_ptr<core::ISnapshotFactory> snapshots_;
    std::shared_ptr<core::ITerrainGridSystem> grid_;
    std::shared_ptr<core::IUiRepository> ui_;
    std::shared_ptr<core::ILevelRepository> levels_;
    std::shared_ptr<core::IGameConstructsRepository> constructs_;
    engine::World& world_;

    std::map<core::GridObjectCategory, std::unique_ptr<core::IGridObjectManager>> gridObjectMgr_;
    std::shared_ptr<core::ILevel> level_;
    std::vector<core::GridCell> selectedCells_;
    std::optional<core::BuildToolButtonData> selectedButtonData_;
    engine::Handle<engine::GameObject> currentEnvironment_;
    engine::Handle<engine::GameObject> canvas_;
};

}  // namespace tarnwell::mapbuilder
