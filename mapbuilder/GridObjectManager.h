#pragma once
// The grid a category manager keeps: one live-object handle per cell, [row, column], sized by the
// terrain grid. Each category decides in Place where a newly added object stands and what it is
// called; storing is the same for all. Out-of-grid cells are refused rather than failing, since
// clicks and level files both reach here.

#include "core/contracts/mapbuilder/IGridObjectManager.h"
#include "engine/scene/Handle.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tarnwell::mapbuilder {

/// The template key an instance was made from: "WoodenCrate.gameObject(Clone)" gives
/// "WoodenCrate.gameObject". None unless the name splits at "." into exactly two parts with a
/// first part present.
[[nodiscard]] std::optional<std::string> FixInstanceName(std::string_view instanceName);
/// The name up to its first "(", trimmed.
[[nodiscard]] std::string GetCleanName(std::string_view instanceName);
/// Gives the object its template key as its name; a name FixInstanceName refuses stays.
void RenameToTemplateKey(engine::GameObject& go);

class GridObjectManager : public core::IGridObjectManager {
public:
    explicit GridObjectManager(core::GridObjectCategory category) : category_(category) {}

    [[nodiscard]] core::GridObjectCategory Category() const final { return category_; }
    void Initialize(int rows, int columns) final;
    bool Add(int row, int column, engine::GameObject& go, const glm::vec3& position,
             const glm::vec3& scale) final;
    void Remove(int row, int column) final;
    [[nodiscard]] engine::GameObject* Get(int row, int column) const final;
    [[nodiscard]] core::ObjectGridView GetAllObjects() const final;

protected:
    /// The category's rule for where go stands, its scale and its name.
    virtual void Place(engine::GameObject& go, const glm::vec3& position, const glm::vec3& scale) = 0;

private:
    [[nodiscard]] bool Contains(int row, int column) const;

    core::GridObjectCategory category_;
    int rows_ = 0;
    int columns_ = 0;
    std::vector<engine::Handle<engine::GameObject>> objects_;  // row by row
};

}  // namespace tarnwell::mapbuilder
