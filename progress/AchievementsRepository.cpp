/*
 * Stores achievements as files and lists them back. GetAchievements serves its cache, filled by
 * ReadFolder and merged by name, until SaveAchievement has written something; the saved_ flag is
 * not cleared afterwards, so later calls scan the folder again. Failing to list the folder or to
 * write a record throws SaveFileError, while one unreadable record is only logged and skipped.
 */
#include "progress/AchievementsRepository.h"

#include "engine/log/Log.h"
#include "progress/PlayerAchievementRecord.h"
#include "progress/SaveFileError.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace tarnwell::progress {
namespace {

// The size test comes first, because the unsigned subtraction would wrap for a text shorter than
// the ending.
bool EndsWith(const std::string& text, const std::string& end) {
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

}  // namespace

AchievementsRepository::AchievementsRepository(std::shared_ptr<engine::SaveStorage> storage)
    : storage_(std::move(storage)) {}

std::vector<core::PlayerAchievement> AchievementsRepository::ReadFolder() const {
    auto files = storage_->List(kAchievementsFolder);
    if (!files)
        throw SaveFileError(files.Error());
    const std::string extension = "." + std::string(kAchievementExtension);
    std::vector<core::PlayerAchievement> achievements;
    for (const engine::SaveFile& file : files.Value()) {
        if (!EndsWith(file.name, extension))
            continue;  // files moved aside, and anything else that is not an award
        auto read = storage_->Read(file, PlayerAchievementRecord());
        if (read) {
            achievements.push_back(std::move(read).Value());
            continue;
        }
        const std::filesystem::path path = storage_->PathOf(file);
        std::error_code moved;
        // The error_code overload reports a failed rename instead of throwing, so the remaining
        // files are still read. The new ending also fails the extension test above, which keeps
        // the file out of later scans.
        std::filesystem::rename(path, path.string() + ".bad", moved);
        engine::Log::Warning("Achievements: {0} cannot be read ({1}); moved aside{2}", path.string(),
                             read.Error().message, moved ? " failed: " + moved.message() : "");
    }
    return achievements;
}

std::vector<core::PlayerAchievement> AchievementsRepository::GetAchievements() {
    if (!cache_ || saved_) {
        std::vector<std::pair<std::string, core::PlayerAchievement>> byName;
        for (auto& achievement : ReadFolder()) {
            const auto known = std::find_if(byName.begin(), byName.end(), [&](const auto& entry) {
                return entry.first == achievement.Name;
            });
            // Of two records with the same name the later one wins but takes the earlier one's
            // place in the order.
            if (known != byName.end())
                known->second = std::move(achievement);
            else
                byName.emplace_back(achievement.Name, std::move(achievement));
        }
        cache_ = std::move(byName);
    }
    std::vector<core::PlayerAchievement> out;
    for (const auto& entry : *cache_) out.push_back(entry.second);
    return out;
}

void AchievementsRepository::SaveAchievement(const core::PlayerAchievement& achievement) {
    // The name is the file's: one that could leave the folder or hide in it is refused.
    auto name = engine::SaveStorage::FileName(achievement.Name, kAchievementExtension);
    if (!name)
        throw SaveFileError(name.Error());
    const engine::SaveFile file{std::string(kAchievementsFolder), std::move(name).Value()};
    // An award already on disk counts as success, and the cache stays valid because nothing was
    // written.
    if (storage_->Exists(file))
        return;
    if (auto written = storage_->Write(file, PlayerAchievementRecord(), achievement); !written)
        throw SaveFileError(written.Error());
    saved_ = true;
}

}  // namespace tarnwell::progress
