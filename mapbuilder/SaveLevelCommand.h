#pragma once
// "Save": the edited level's four object grids become grids of template keys of the terrain
// grid's size, the level takes the typed name, zone and order index, and the level repository
// writes it and reloads its levels. Travels as the payload of the dialog that asks for the name.
// The outcome stays readable, so that the dialog can say when and why the level was not saved.

#include "core/commands/CommandBase.h"
#include "core/contracts/mapbuilder/IGridObjectManager.h"
#include "core/events/IEventPayload.h"
#include "core/settings/TextGrid.h"
#include "engine/log/Result.h"

#include <any>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace tarnwell::core {
class IMapToolBuilder;
class ILevelRepository;
}  // namespace tarnwell::core

namespace tarnwell::mapbuilder {

/// What the level name dialog asks for.
struct LevelSettings {
    LevelSettings(std::string levelName, std::string zoneName, std::int32_t orderIndex)
        : LevelName(std::move(levelName)), ZoneName(std::move(zoneName)), OrderIndex(orderIndex) {}
    std::string LevelName;
    std::string ZoneName;
    std::int32_t OrderIndex;
};

/// The names of the objects of a grid, "" for an empty cell.
[[nodiscard]] core::TextGrid ToStringOfNames(const core::ObjectGridView& gameObjects);

class SaveLevelCommand final : public core::CommandBase<std::any>, public core::IEventPayload {
public:
    SaveLevelCommand(std::shared_ptr<core::IMapToolBuilder> toolBuilderManager,
                     std::shared_ptr<core::ILevelRepository> levelRepository);

    [[nodiscard]] core::IMapToolBuilder& MapToolBuilder() const { return *tool_; }
    [[nodiscard]] core::ILevelRepository& LevelRepository() const { return *levels_; }

    /// Saves with these settings; the repository's error when the level was not written (an
    /// invalid name writes nothing, and the edited level keeps its name, zone and order).
    engine::Result<void> Save(const LevelSettings& settings);
    /// The outcome of the last save; none before the first.
    [[nodiscard]] const std::optional<engine::Result<void>>& LastResult() const { return lastResult_; }

protected:
    /// A parameter that is not a LevelSettings is ignored.
    void ExecuteCommand(std::any param) override;

private:
    std::shared_ptr<core::IMapToolBuilder> tool_;
    std::shared_ptr<core::ILevelRepository> levels_;
    std::optional<engine::Result<void>> lastResult_;
};

}  // namespace tarnwell::mapbuilder
