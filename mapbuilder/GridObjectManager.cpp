/*
 * Keeps the placed objects of one category in a flat array of handles, row after row, and turns
 * instance names into template keys. Initialize sets the size and forgets all earlier entries.
 * Add, Remove and Get test the cell first, so a cell outside the grid is refused or ignored, and
 * the category's Place override decides how an added object is set up. Removing only empties the
 * cell; it does not destroy the object.
 */
#include "mapbuilder/GridObjectManager.h"

#include "engine/scene/GameObject.h"

namespace tarnwell::mapbuilder {

std::optional<std::string> FixInstanceName(std::string_view instanceName) {
    const std::size_t dot = instanceName.find('.');
    // Exactly one dot is accepted, and not at the start: "Unit.Orc(Clone)" gives "Unit.Orc", while
    // "Orc" and "A.B.C" give nothing.
    if (dot == std::string_view::npos || dot == 0 ||
        instanceName.find('.', dot + 1) != std::string_view::npos)
        return std::nullopt;
    std::string kind(instanceName.substr(dot + 1));
    constexpr std::string_view kClone = "(Clone)";
    // Repeated because a copy of a copy carries the suffix more than once.
    for (std::size_t at = kind.find(kClone); at != std::string::npos; at = kind.find(kClone))
        kind.erase(at, kClone.size());
    return std::string(instanceName.substr(0, dot)) + "." + kind;
}

std::string GetCleanName(std::string_view instanceName) {
    // Without a bracket find returns npos and the whole name is kept. " Rock (3)" ends up as
    // "Rock".
    std::string_view name = instanceName.substr(0, instanceName.find('('));
    const auto first = name.find_first_not_of(" \t");
    if (first == std::string_view::npos)
        return {};
    name = name.substr(first);
    return std::string(name.substr(0, name.find_last_not_of(" \t") + 1));
}

void RenameToTemplateKey(engine::GameObject& go) {
    if (auto fixed = FixInstanceName(go.Name()))
        go.SetName(std::move(*fixed));
}

void GridObjectManager::Initialize(int rows, int columns) {
    // Negative sizes become 0, which leaves a grid that contains no cell.
    rows_ = std::max(rows, 0);
    columns_ = std::max(columns, 0);
    objects_.assign(static_cast<std::size_t>(rows_ * columns_), {});
}

bool GridObjectManager::Contains(int row, int column) const {
    return row >= 0 && row < rows_ && column >= 0 && column < columns_;
}

bool GridObjectManager::Add(int row, int column, engine::GameObject& go, const glm::vec3& position,
                            const glm::vec3& scale) {
    if (!Contains(row, column))
        return false;
    Place(go, position, scale);
    // With 10 columns, row 2 and column 3 give index 23. An object already in the cell is replaced
    // here but not destroyed.
    objects_[static_cast<std::size_t>(row * columns_ + column)] = &go;
    return true;
}

void GridObjectManager::Remove(int row, int column) {
    if (Contains(row, column))
        objects_[static_cast<std::size_t>(row * columns_ + column)] = nullptr;
}

engine::GameObject* GridObjectManager::Get(int row, int column) const {
    if (!Contains(row, column))
        return nullptr;
    return objects_[static_cast<std::size_t>(row * columns_ + column)].Get();
}

core::ObjectGridView GridObjectManager::GetAllObjects() const {
    core::ObjectGridView view{rows_, columns_, {}};
    view.cells.reserve(objects_.size());
    // An empty cell or a destroyed object gives null instead of being left out, so the view keeps
    // the same index for each cell.
    for (const auto& object : objects_) view.cells.push_back(object.Get());
    return view;
}

}  // namespace tarnwell::mapbuilder
