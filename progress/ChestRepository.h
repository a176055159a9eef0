#pragma once
// The owned chests: one Chest record of Tarnwell.Framework.Common per file in "chests", named by
// the chest's identifier. It keeps nothing in memory; every call reads or writes the folder.

#include "core/contracts/progress/IChestRepository.h"
#include "engine/di/Inject.h"
#include "engine/io/SaveStorage.h"

#include <memory>

namespace tarnwell::progress {

class ChestRepository final : public core::IChestRepository {
public:
    static constexpr const char* kFolder = "chests";
    static constexpr const char* kExtension = "chest";

    using Inject = engine::Deps<engine::SaveStorage>;
    explicit ChestRepository(std::shared_ptr<engine::SaveStorage> storage);

    [[nodiscard]] engine::Result<void> SaveChest(const core::Chest& chest) override;
    [[nodiscard]] std::size_t NumberOfChests() const override;
    [[nodiscard]] engine::Result<std::vector<core::Chest>> GetChestList(std::size_t limit) const override;
    [[nodiscard]] engine::Result<core::Chest> GetSingleChest(const engine::Guid& id) const override;
    [[nodiscard]] engine::Result<void> RemoveChest(const core::Chest& chest) override;
    [[nodiscard]] engine::Result<void> SaveStartTime(const core::Chest& chest,
                                                     core::DateTime startTime) override;
    [[nodiscard]] engine::Result<void> ClearAll() override;

    /// The file of a chest's identifier.
    [[nodiscard]] static engine::SaveFile FileOf(const engine::Guid& id);

private:
    std::shared_ptr<engine::SaveStorage> storage_;
};

}  // namespace tarnwell::progress
