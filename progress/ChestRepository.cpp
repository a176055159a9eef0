#include "progress/ChestRepository.h"

#include "progress/SavedRecords.h"

#include <utility>

namespace tarnwell::progress {
namespace {

constexpr const char* kExtension = "chest";

engine::SaveFile FileOf(const engine::Guid& id) {
    return {ChestRepository::kFolder, engine::SaveStorage::FileName(id, kExtension)};
}

}  // namespace

ChestRepository::ChestRepository(std::shared_ptr<engine::SaveStorage> storage)
    : storage_(std::move(storage)) {}

engine::Result<void> ChestRepository::SaveChest(const core::Chest& chest) {
    return storage_->Write(FileOf(chest.Guid()), ChestRecord(), StoredChest::Of(chest));
}

std::size_t ChestRepository::NumberOfChests() const {
    auto files = storage_->List(kFolder);
    return files ? files.Value().size() : 0;
}

engine::Result<core::Chest> ChestRepository::GetSingleChest(const engine::Guid& id) const {
    auto read = storage_->Read(FileOf(id), ChestRecord());
    if (!read)
        return read.Error();
    return read.Value().Restored();
}

}  // namespace tarnwell::progress
