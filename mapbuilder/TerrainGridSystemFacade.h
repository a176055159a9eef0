#pragma once
// The scene's terrain cell grid behind ITerrainGridSystem: every call goes to the grid component
// of the scene at the time of the call, found again whenever the one found before is gone.

#include "core/contracts/mapbuilder/ITerrainGridSystem.h"
#include "engine/di/Inject.h"
#include "engine/scene/Handle.h"

namespace engine {
class TerrainGridSystem;
class World;
}  // namespace engine

namespace tarnwell::mapbuilder {

class TerrainGridSystemFacade final : public core::ITerrainGridSystem {
public:
    using Inject = engine::Deps<engine::Borrowed<engine::World>>;

    explicit TerrainGridSystemFacade(engine::World& world) : world_(world) {}

    [[nodiscard]] int columnCount() const override;
    [[nodiscard]] int rowCount() const override;
    [[nodiscard]] std::vector<core::Cell> cells() const override;
    [[nodiscard]] glm::vec2 cellSize() const override;
    [[nodiscard]] bool enableRectangleSelection() const override;
    void setEnableRectangleSelection(bool enable) override;
    [[nodiscard]] glm::vec2 gridCenter() const override;
    void CellSetColor(int cellIndex, const glm::vec4& color) override;
    void AddOnCellClick(std::function<void(int, int)> cellClickAction) override;
    [[nodiscard]] std::optional<core::Cell> GetCell(int cellIndex) const override;
    [[nodiscard]] std::optional<glm::vec3> CellGetPosition(int cellIndex) const override;
    [[nodiscard]] int CellGetIndex(int row, int column, bool clamp) const override;
    [[nodiscard]] int CellGetIndex(int row, int column) const override;
    void ClearAll() override;
    [[nodiscard]] std::optional<core::GridCell> CellGetAtPosition(int gridCellX,
                                                                  int gridCellY) const override;
    void CellClear(int cellIndex) override;
    [[nodiscard]] int CellGetRow(int cellIndex) const override;
    [[nodiscard]] int CellGetColumn(int cellIndex) const override;
    void SetCellScale(float x, float y) override;

private:
    /// Throws std::logic_error when the scene has no grid.
    [[nodiscard]] engine::TerrainGridSystem& Grid() const;

    engine::World& world_;
    mutable engine::Handle<engine::TerrainGridSystem> grid_;
};

}  // namespace tarnwell::mapbuilder
