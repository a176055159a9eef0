/*
 * Answers whether a load command may run, by asking the level check and then the zone check. Both
 * go through the same gates in the same order: debug switch, command type, test name, and last the
 * position of the verb in the repository's list. That position picks which earlier level or zone
 * must be finished, and IsCompleted looks this up in the saved progress. Nothing is cached between
 * calls.
 */
#include "level/CommandSystem.h"

#include "core/commands/LoadLevelCommand.h"
#include "core/commands/LoadZoneCommand.h"
#include "core/config/CleanName.h"
#include "core/settings/GameSettings.h"
#include "engine/log/Log.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace tarnwell::level {
namespace {

bool NamesATest(const std::string& verb) {
    return core::ContainsIgnoringCase(verb, "test");
}

}  // namespace

CommandSystem::CommandSystem(std::shared_ptr<core::ILevelProgressRepository> progressRepo,
                             std::shared_ptr<core::ILevelRepository> levelRepo)
    : progressRepo_(std::move(progressRepo)), levelRepo_(std::move(levelRepo)) {}

bool CommandSystem::IsEnabled(const core::ICommand& commandToCheck) {
    // The zone check runs only when the level check says no, so an open level command never logs
    // "CHECK ZONE".
    return CheckLevelCommand(commandToCheck) || CheckZoneCommand(commandToCheck);
}

bool CommandSystem::CheckLevelCommand(const core::ICommand& command) const {
    // Comes before the log line and the type test, so in debug mode a command of another type
    // passes too, and silently.
    if (core::GameSettings::IsDebug())
        return true;
    engine::Log::Info("CHECK LEVEL");
    if (dynamic_cast<const core::LoadLevelCommand*>(&command) == nullptr)
        return false;
    const std::string verb = command.Verb();
    if (NamesATest(verb))
        return true;
    // Held in a local because the deciding pointer below points into it.
    const auto levels = levelRepo_->GetLevels();
    if (levels.empty())
        return false;
    if (verb == levels.front()->LevelName())
        return true;
    // The level before the verb's decides; a verb that names no level is judged by the first.
    const auto* deciding = &levels.front();
    // Starts at 1 because the first level was settled above. With levels A, B, C and the verb C,
    // the loop stops at i = 2 and B decides.
    for (std::size_t i = 1; i < levels.size(); ++i) {
        if (levels[i]->LevelName() == verb) {
            deciding = &levels[i - 1];
            break;
        }
    }
    return IsCompleted((*deciding)->LevelName());
}

bool CommandSystem::CheckZoneCommand(const core::ICommand& command) const {
    if (core::GameSettings::IsDebug())
        return true;
    engine::Log::Info("CHECK ZONE");
    if (dynamic_cast<const core::LoadZoneCommand*>(&command) == nullptr)
        return false;
    const std::string verb = command.Verb();
    if (NamesATest(verb))
        return true;
    const std::vector<std::string> zones = levelRepo_->GetZones();
    const auto found = std::find(zones.begin(), zones.end(), verb);
    // Gives -1 for an unknown name and 0 for the first zone; the test for less than 1 covers both.
    // With zones A, B, C and the verb C the index is 2: the loop passes over A, and the levels of
    // B decide.
    const std::ptrdiff_t index = found == zones.end() ? -1 : found - zones.begin();
    for (const std::string& zone : zones) {
        engine::Log::Info("{0}", zone);
        // The first zone, and a name that is no zone of a single-player level, is open.
        if (index < 1)
            return true;
        if (zone != zones[static_cast<std::size_t>(index - 1)])
            continue;
        // One unfinished level is enough to lock, and progress is not looked up for the levels
        // after it. A zone without levels leaves this true.
        bool unlocked = true;
        for (const auto& level : levelRepo_->GetLevels(zone))
            unlocked = unlocked && IsCompleted(level->LevelName());
        engine::Log::Info("UNLOCK NEXT ZONE? {0}", unlocked ? "True" : "False");
        return unlocked;
    }
    // Reached only when there are no zones; otherwise the loop has returned by the time it meets
    // the preceding zone.
    return false;
}

bool CommandSystem::IsCompleted(const std::string& levelName) const {
    // A level with no saved progress counts as not completed.
    const auto progress = progressRepo_->GetLevelProgress(levelName);
    return progress != nullptr && progress->IsCompleted();
}

}  // namespace tarnwell::level
