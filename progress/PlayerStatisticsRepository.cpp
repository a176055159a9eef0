/*
 * Reads, caches and writes one statistics record and announces it on the event bus. A successful
 * read fills the cache; a save marks it dirty, and the next read then replaces the cached object
 * with one decoded from the file.
 */
#include "progress/PlayerStatisticsRepository.h"

#include "core/events/payloads/PlayerStatisticsPayload.h"
#include "progress/DamagedSaveFile.h"
#include "progress/PlayerStatisticsRecord.h"
#include "progress/SaveFileError.h"

#include <utility>

namespace tarnwell::progress {

PlayerStatisticsRepository::PlayerStatisticsRepository(std::shared_ptr<core::IEventManager> eventManager,
                                                       std::shared_ptr<engine::SaveStorage> storage)
    : eventManager_(std::move(eventManager)), storage_(std::move(storage)) {}

std::shared_ptr<core::PlayerStatistics> PlayerStatisticsRepository::GetStatistics() {
    const engine::SaveFile file = PlayerStatisticsFile();
    // The file must still exist for the cache to count. Once it has been deleted, the read below
    // gives NotFound and the caller gets an empty record instead of the old figures.
    if (cache_ != nullptr && !dirty_ && storage_->Exists(file))
        return cache_;
    auto read = storage_->Read(file, PlayerStatisticsRecord());
    if (!read && read.Error().code == engine::ErrorCode::NotFound)
        return std::make_shared<core::PlayerStatistics>();
    if (!read) {
        // Kept aside, the figures start again from nothing rather than failing every screen.
        if (!SetAsideDamaged(*storage_, file, read.Error(), "PlayerStatisticsRepository"))
            throw SaveFileError(read.Error());
        return std::make_shared<core::PlayerStatistics>();
    }
    cache_ = std::make_shared<core::PlayerStatistics>(std::move(read).Value());
    dirty_ = false;
    return cache_;
}

void PlayerStatisticsRepository::SaveStatistics(const std::shared_ptr<core::PlayerStatistics>& statistics) {
    if (statistics == nullptr)
        return;
    if (auto written = storage_->Write(PlayerStatisticsFile(), PlayerStatisticsRecord(), *statistics);
        !written)
        throw SaveFileError(written.Error());
    // Reached only after a successful write, so a failed save leaves the cache state as it was.
    // The saved object is not cached itself; the next read decodes a separate one.
    dirty_ = true;
}

void PlayerStatisticsRepository::UpdateStatistics(
    const std::shared_ptr<core::PlayerStatistics>& /*statistics*/) {
    // The record comes from GetStatistics(), not from the argument. If that call throws, no event
    // is raised.
    const auto statistics = GetStatistics();
    auto payload = std::make_shared<core::PlayerStatisticsPayload>();
    // Without a file the record read is a new one, not the cache: nothing is announced.
    payload->Statistics = statistics == cache_ ? cache_ : nullptr;
    // The event is raised in both cases, so listeners must expect a null Statistics.
    eventManager_->TriggerEvent(core::EventType::StatisticsUpdated, std::move(payload));
}

}  // namespace tarnwell::progress
