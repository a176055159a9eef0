#include "mapbuilder/LoadLevelMapCommand.h"

#include "core/contracts/progress/ILevelRepository.h"
#include "core/game/IMapToolBuilder.h"
#include "core/levels/Level.h"

namespace tarnwell::mapbuilder {

LoadLevelMapCommand::LoadLevelMapCommand(std::shared_ptr<core::IMapToolBuilder> mapToolBuilder,
                                         std::shared_ptr<core::ILevelRepository> levelRepository)
    : tool_(std::move(mapToolBuilder)), levels_(std::move(levelRepository)) {}

engine::Result<void> LoadLevelMapCommand::Execute(const DropDownLoadSettings& selection) {
    auto level = levels_->GetLevel(selection.LevelName, selection.ZoneName);
    if (!level)
        return level.Error();
    tool_->ClearSpawnedCategories();
    if (selection.ZoneName.empty())
        return {};
    // The editor changes the level it edits (a later load clears its grids): it edits a copy, so
    // that the repository's level stays as its file holds it.
    std::shared_ptr<core::ILevel> edited = level.Value();
    if (const auto* record = dynamic_cast<const core::Level*>(edited.get()))
        edited = std::make_shared<core::Level>(*record);
    tool_->GetLevelContent(std::move(edited));
    return {};
}

}  // namespace tarnwell::mapbuilder
