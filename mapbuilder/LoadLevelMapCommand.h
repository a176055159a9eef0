#pragma once
// Loads a saved or built-in level into the map builder: the editor's placed objects are cleared
// and a copy of the level made the edited level, its content placed. A level the repository does
// not hold leaves the editor as it was.

#include "engine/log/Result.h"

#include <memory>
#include <string>

namespace tarnwell::core {
class ILevelRepository;
class IMapToolBuilder;
}  // namespace tarnwell::core

namespace tarnwell::mapbuilder {

/// The level picked in the load-level dialog.
struct DropDownLoadSettings {
    DropDownLoadSettings(std::string levelName, std::string zoneName, std::string levelId)
        : LevelName(std::move(levelName)), LevelId(std::move(levelId)), ZoneName(std::move(zoneName)) {}
    std::string LevelName;
    std::string LevelId;
    std::string ZoneName;
};

class LoadLevelMapCommand {
public:
    LoadLevelMapCommand(std::shared_ptr<core::IMapToolBuilder> mapToolBuilder,
                        std::shared_ptr<core::ILevelRepository> levelRepository);

    /// The repository's error when it holds no such level; the editor is then untouched. With an
    /// empty zone name the editor is cleared and keeps its level.
    engine::Result<void> Execute(const DropDownLoadSettings& selection);

private:
    std::shared_ptr<core::IMapToolBuilder> tool_;
    std::shared_ptr<core::ILevelRepository> levels_;
};

}  // namespace tarnwell::mapbuilder
