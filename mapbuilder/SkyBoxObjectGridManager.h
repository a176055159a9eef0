#pragma once
// The sky box the editor placed: one object for the whole map, whatever cell it was placed on.
// The level's saved sky box is the one the settings dialog writes into its SkyBox grid; this
// record only keeps the placed instance, under its template key, as a 1 x 1 grid.

#include "core/contracts/mapbuilder/IGridObjectManager.h"
#include "engine/scene/Handle.h"

namespace tarnwell::mapbuilder {

class SkyBoxObjectGridManager final : public core::IGridObjectManager {
public:
    [[nodiscard]] core::GridObjectCategory Category() const override {
        return core::GridObjectCategory::SkyBox;
    }
    /// The sky box has no grid to size.
    void Initialize(int /*rows*/, int /*columns*/) override {}
    /// Records go as the sky box, whatever the cell; position and scale are not applied.
    bool Add(int row, int column, engine::GameObject& go, const glm::vec3& position,
             const glm::vec3& scale) override;
    /// The record stays: a sky box is replaced, never removed.
    void Remove(int /*row*/, int /*column*/) override {}
    /// The recorded sky box at [0, 0]; null elsewhere.
    [[nodiscard]] engine::GameObject* Get(int row, int column) const override;
    [[nodiscard]] core::ObjectGridView GetAllObjects() const override;

private:
    engine::Handle<engine::GameObject> skybox_;
};

}  // namespace tarnwell::mapbuilder
