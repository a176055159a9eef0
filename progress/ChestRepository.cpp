#include "progress/ChestRepository.h"

#include "progress/DamagedSaveFile.h"
#include "progress/SavedRecords.h"

#include <utility>

namespace tarnwell::progress {

ChestRepository::ChestRepository(std::shared_ptr<engine::SaveStorage> storage)
    : storage_(std::move(storage)) {}

engine::SaveFile ChestRepository::FileOf(const engine::Guid& id) {
    return {kFolder, engine::SaveStorage::FileName(id, kExtension)};
}

engine::Result<void> ChestRepository::SaveChest(const core::Chest& chest) {
    return storage_->Write(FileOf(chest.Guid()), ChestRecord(), StoredChest::Of(chest));
}

std::size_t ChestRepository::NumberOfChests() const {
    auto files = storage_->List(kFolder);
    return files ? files.Value().size() : 0;
}

engine::Result<std::vector<core::Chest>> ChestRepository::GetChestList(std::size_t limit) const {
    auto files = storage_->List(kFolder);
    if (!files)
        return files.Error();
    std::vector<core::Chest> chests;
    chests.reserve(limit);
    // Only as many files are read as the list takes. One that cannot be read is moved aside and
    // the next takes its place: a damaged chest must not hide the others.
    for (const auto& file : files.Value()) {
        if (chests.size() >= limit)
            break;
        auto read = storage_->Read(file, ChestRecord());
        if (!read) {
            if (read.Error().code == engine::ErrorCode::NotFound)
                continue;  // gone since the listing
            if (!SetAsideDamaged(*storage_, file, read.Error(), "ChestRepository"))
                return read.Error();
            continue;
        }
        chests.push_back(read.Value().Restored());
    }
    while (chests.size() < limit) chests.push_back(core::PlaceholderChest());
    return chests;
}

engine::Result<core::Chest> ChestRepository::GetSingleChest(const engine::Guid& id) const {
    auto read = storage_->Read(FileOf(id), ChestRecord());
    if (!read)
        return read.Error();
    return read.Value().Restored();
}

engine::Result<void> ChestRepository::RemoveChest(const core::Chest& chest) {
    return storage_->Delete(FileOf(chest.Guid()));
}

engine::Result<void> ChestRepository::SaveStartTime(const core::Chest& chest, core::DateTime startTime) {
    auto stored = GetSingleChest(chest.Guid());
    if (!stored)
        return stored.Error();
    // The stored copy is written back, never the caller's: its multiplier and duration stay as
    // saved. Writing over the file (instead of deleting it first) keeps the chest when the
    // write fails.
    core::Chest updated = std::move(stored).Value();
    updated.SetStartTime(startTime);
    return SaveChest(updated);
}

engine::Result<void> ChestRepository::ClearAll() {
    return storage_->DeleteFolder(kFolder);
}

}  // namespace tarnwell::progress
