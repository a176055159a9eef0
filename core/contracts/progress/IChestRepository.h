#pragma once
// The chests the player owns, one "chests/<identifier>.chest" save file each. No cache: every
// call works on the folder, and every chest handed out is a new object. Frame thread only.

#include "core/saves/Chest.h"
#include "engine/log/Result.h"

#include <cstddef>
#include <vector>

namespace tarnwell::core {

class IChestRepository {
public:
    /// The template name of the placeholders that fill a list's empty places.
    static constexpr const char* kEmptyChest = "Empty.chest";

    virtual ~IChestRepository() = default;

    /// Writes the chest to its file, creating the folder; a file of the same identifier is
    /// replaced whole. The reason when it could not.
    [[nodiscard]] virtual engine::Result<void> SaveChest(const Chest& chest) = 0;
    /// Every file in the folder, whatever its name; 0 without a folder.
    [[nodiscard]] virtual std::size_t NumberOfChests() const = 0;
    /// Exactly `limit` chests: the stored ones in the folder's order (at most `limit`), then
    /// placeholders. A listed file that cannot be read is moved aside (logged) and the next
    /// listed takes its place; the reason when it cannot be moved.
    [[nodiscard]] virtual engine::Result<std::vector<Chest>> GetChestList(std::size_t limit) const = 0;
    /// The stored chest of that identifier; NotFound or Unreadable otherwise.
    [[nodiscard]] virtual engine::Result<Chest> GetSingleChest(const engine::Guid& id) const = 0;
    /// Deletes the chest's file; a missing file is no error.
    [[nodiscard]] virtual engine::Result<void> RemoveChest(const Chest& chest) = 0;
    /// Stores a new start time in the saved chest of `chest`'s identifier, keeping its other stored
    /// members; `chest` itself is not changed. The file is replaced whole, so a failed write keeps
    /// the chest as it was. The read's error when there is no such chest.
    [[nodiscard]] virtual engine::Result<void> SaveStartTime(const Chest& chest, DateTime startTime) = 0;
    /// Deletes the folder with every chest in it; a missing folder is no error.
    [[nodiscard]] virtual engine::Result<void> ClearAll() = 0;
};

/// A chest made to fill an empty place of a list; never saved.
[[nodiscard]] inline Chest PlaceholderChest() {
    return Chest(engine::Guid(), IChestRepository::kEmptyChest, DateTime::Today(), 0);
}

}  // namespace tarnwell::core
