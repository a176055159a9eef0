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

    using Inject = engine::Deps<engine::SaveStorage>;
    explicit ChestRepository(std::shared_ptr<engine::SaveStorage> storage);

    [[nodiscard]] engine::Result<void> SaveChest(const core::Chest& chest) override;
    [[nodiscard]] std::size_t NumberOfChests() const override;

    /// The stored chest of that identifier; NotFound or Unreadable otherwise.
    [[nodiscard]] engine::Result<core::Chest> GetSingleChest(const engine::Guid& id) const;

private:
    std::shared_ptr<engine::SaveStorage> storage_;
};

}  // namespace tarnwell::progress
