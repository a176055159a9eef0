/*
 * Caches the progress records of levels by name and carries them between the event bus, its
 * callers and one save file per level. Records enter the cache through OnSaveLevelProgress or, on
 * a miss, through Read; both share the object itself, so changes made by its other holders are
 * included in the next write. Write is the one way to storage and returns its error, which the
 * public calls throw as SaveFileError and the destructor only logs. Initialize must run before
 * published progress is heard, since the constructor does not subscribe.
 */
#include "progress/LevelProgressRepository.h"

#include "core/events/payloads/LevelProgressPayload.h"
#include "core/levels/LevelFileName.h"
#include "engine/log/Log.h"
#include "progress/DamagedSaveFile.h"
#include "progress/LevelProgressRecord.h"
#include "progress/SaveFileError.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace tarnwell::progress {
namespace {

constexpr double kPersistInterval = 10.0;
constexpr std::string_view kExtension = "levelprogress";

// Returns a bad name as an error instead of throwing, which lets Write, and through it the
// destructor, report it without an exception. RequiredFile is the throwing form.
engine::Result<engine::SaveFile> ProgressFile(std::string_view level) {
    auto name = core::LevelFileName(level, kExtension);
    if (!name)
        return name.Error();
    return engine::SaveFile{"", std::move(name).Value()};
}

// The file of a level whose name the caller needs: a name no file may have reaches it as the
// save's error.
engine::SaveFile RequiredFile(std::string_view level) {
    auto file = ProgressFile(level);
    if (!file)
        throw SaveFileError(file.Error());
    return std::move(file).Value();
}

engine::Result<core::LevelProgress> ReadRecord(const engine::SaveStorage& storage,
                                               const engine::SaveFile& file) {
    auto bytes = storage.ReadBytes(file);
    if (!bytes)
        return bytes.Error();
    auto read = DecodeLevelProgress(bytes.Value());
    // Keeps the code, which Read uses to tell a missing file from a damaged one, and adds the
    // path, which the decoder does not know.
    if (!read)
        return engine::Error{read.Error().code, storage.PathOf(file).string() + ": " + read.Error().message};
    return read;
}

}  // namespace

LevelProgressRepository::LevelProgressRepository(std::shared_ptr<core::IEventManager> eventManager,
                                                 std::shared_ptr<engine::SaveStorage> storage,
                                                 const engine::Clock& clock)
    : eventManager_(std::move(eventManager)), storage_(std::move(storage)), clock_(clock) {}

LevelProgressRepository::~LevelProgressRepository() {
    // Stops before the final writes, so the bus keeps no listener to an object that is going away.
    eventManager_->StopListening(
        core::EventType::SaveLevelProgress,
        core::EventListener::Of<&LevelProgressRepository::OnSaveLevelProgress>(*this));
    // What was published since the last periodic write (an objective done a moment before the
    // player fell and revived) would otherwise be lost with the scene.
    for (const auto& [name, progress] : cache_) {
        // Logged and not thrown: an exception leaving a destructor would end the program. The
        // remaining records still get their turn.
        if (auto written = Write(*progress); !written)
            engine::Log::Error("LevelProgressRepository: {0}", written.Error().message);
    }
}

void LevelProgressRepository::Initialize() {
    cache_.clear();
    eventManager_->StartListening(
        core::EventType::SaveLevelProgress,
        core::EventListener::Of<&LevelProgressRepository::OnSaveLevelProgress>(*this));
}

// The pointer leads into the vector and holds only until an entry is added or erased, so callers
// use it at once.
std::shared_ptr<core::LevelProgress>* LevelProgressRepository::Find(std::string_view level) {
    const auto found =
        std::find_if(cache_.begin(), cache_.end(), [&](const Entry& e) { return e.first == level; });
    return found == cache_.end() ? nullptr : &found->second;
}

engine::Result<void> LevelProgressRepository::Write(const core::LevelProgress& progress) const {
    // The file follows the record's own name, not its cache key. Encoding comes before any storage
    // call, so a record that cannot be encoded leaves the existing file as it was.
    const auto file = ProgressFile(progress.Name);
    if (!file)
        return file.Error();
    auto bytes = EncodeLevelProgress(progress);
    if (!bytes)
        return bytes.Error();
    return storage_->WriteBytes(file.Value(), bytes.Value());
}

void LevelProgressRepository::OnSaveLevelProgress(const core::EventPayloadPtr& payload) {
    const auto* published = dynamic_cast<const core::LevelProgressPayload*>(payload.get());
    if (published == nullptr || published->Progress() == nullptr)
        return;
    const std::shared_ptr<core::LevelProgress>& progress = published->Progress();
    (void)RequiredFile(progress->Name);  // a name no file may have is never cached
    if (auto* cached = Find(progress->Name)) {
        *cached = progress;
    } else {
        cache_.emplace_back(progress->Name, progress);
    }
    // An unfinished level waits for the next due LateTick or the destructor.
    if (!progress->IsCompleted())
        return;
    if (auto written = Write(*progress); !written)
        throw SaveFileError(written.Error());
}

std::shared_ptr<core::LevelProgress> LevelProgressRepository::GetLevelProgress(std::string_view level) {
    std::shared_ptr<core::LevelProgress> progress;
    if (auto* cached = Find(level)) {
        progress = *cached;
    } else {
        progress = Read(level);
        if (progress == nullptr)
            return nullptr;
    }
    engine::Log::Info("LevelProgress: LevelName:{0} StarsAwarded:{1} LastSaved:{2}", progress->Name,
                      progress->starsAwarded, progress->lastCompletedOn);
    return progress;
}

std::shared_ptr<core::LevelProgress> LevelProgressRepository::Read(std::string_view level) {
    const engine::SaveFile file = RequiredFile(level);
    auto read = ReadRecord(*storage_, file);
    // Nothing is cached for a missing file, so the next request looks in storage again.
    if (!read && read.Error().code == engine::ErrorCode::NotFound) {
        engine::Log::Error("Error: Level Progress save file not found");
        return nullptr;
    }
    if (!read) {
        // Kept aside, the level plays as one never played rather than failing its every screen.
        if (!SetAsideDamaged(*storage_, file, read.Error(), "LevelProgressRepository"))
            throw SaveFileError(read.Error());
        return nullptr;
    }
    auto progress = std::make_shared<core::LevelProgress>(std::move(read).Value());
    // The record is written back under its name: one that no file may have is the name asked for.
    if (!core::LevelFileName(progress->Name, kExtension)) {
        if (!progress->Name.empty())
            engine::Log::Warning("LevelProgress: {0} holds an invalid level name",
                                 storage_->PathOf(file).string());
        progress->Name = std::string(level);
    }
    // The file may name another level than the one asked for. If that level is already cached, the
    // copy in memory wins, since it can hold progress not yet written.
    if (auto* cached = Find(progress->Name))
        return *cached;
    cache_.emplace_back(progress->Name, progress);
    return progress;
}

void LevelProgressRepository::Clear(std::string_view level) {
    const engine::SaveFile file = RequiredFile(level);
    // Dropped from the cache as well, or the next LateTick or the destructor would write the
    // deleted file back.
    std::erase_if(cache_, [&](const Entry& e) { return e.first == level; });
    if (auto deleted = storage_->Delete(file); !deleted)
        throw SaveFileError(deleted.Error());
}

void LevelProgressRepository::ClearObjectives(std::string_view level) {
    const std::shared_ptr<core::LevelProgress> progress = GetLevelProgress(level);
    if (progress == nullptr)
        return;
    // Clears the cached object in place, so everyone holding it sees the change. If the write
    // below fails, the record stays cleared in memory and LateTick writes it later.
    progress->Objective.reset();
    progress->Objectives.reset();
    if (auto written = Write(*progress); !written)
        throw SaveFileError(written.Error());
}

void LevelProgressRepository::LateTick() {
    const double now = clock_.Time();
    if (now < nextPersist_)
        return;
    // At 12.7 the next write is due at 22.0. Set before writing, so a failure that throws below is
    // not repeated at every tick.
    nextPersist_ = std::floor(now) + kPersistInterval;
    std::optional<engine::Error> failure;
    for (const auto& [name, progress] : cache_) {
        if (auto written = Write(*progress); !written && !failure)
            failure = written.Error();
    }
    if (failure)
        throw SaveFileError(std::move(*failure));
}

}  // namespace tarnwell::progress
