#pragma once
// The unlock rules of levels and zones, read afresh from the saved progress on every question:
// a level is open when it is the first of all levels or the one before it was completed; a zone
// when it is the first zone, or every level of the zone before it was completed. Names whose
// lower-cased form holds "test" are always open, and so is everything while the debug switch of
// the game settings is on. Any command other than a level or zone command is locked.

#include "core/commands/ICommandSystem.h"
#include "core/contracts/progress/ILevelProgressRepository.h"
#include "core/contracts/progress/ILevelRepository.h"
#include "engine/di/Inject.h"

#include <memory>
#include <string>

namespace tarnwell::level {

class CommandSystem final : public core::ICommandSystem {
public:
    using Inject = engine::Deps<core::ILevelProgressRepository, core::ILevelRepository>;
    CommandSystem(std::shared_ptr<core::ILevelProgressRepository> progressRepo,
                  std::shared_ptr<core::ILevelRepository> levelRepo);

    /// CheckLevelCommand, else CheckZoneCommand.
    [[nodiscard]] bool IsEnabled(const core::ICommand& commandToCheck) override;
    /// Logs "CHECK LEVEL"; false for any command that is not a LoadLevelCommand.
    [[nodiscard]] bool CheckLevelCommand(const core::ICommand& command) const;
    /// Logs "CHECK ZONE", the zone names it walks and "UNLOCK NEXT ZONE? True|False"; false for any
    /// command that is not a LoadZoneCommand.
    [[nodiscard]] bool CheckZoneCommand(const core::ICommand& command) const;

private:
    /// A level counts as completed when its saved progress has a completion date.
    [[nodiscard]] bool IsCompleted(const std::string& levelName) const;

    std::shared_ptr<core::ILevelProgressRepository> progressRepo_;
    std::shared_ptr<core::ILevelRepository> levelRepo_;
};

}  // namespace tarnwell::level
