#pragma once
// The chests the player owns, one "chests/<identifier>.chest" save file each. No cache: every
// call works on the folder. Frame thread only.

#include "core/saves/Chest.h"
#include "engine/log/Result.h"

#include <cstddef>

namespace tarnwell::core {

class IChestRepository {
public:
    virtual ~IChestRepository() = default;

    /// Writes the chest to its file, creating the folder; a file of the same identifier is
    /// replaced whole. The reason when it could not.
    [[nodiscard]] virtual engine::Result<void> SaveChest(const Chest& chest) = 0;
    /// Every file in the folder, whatever its name; 0 without a folder.
    [[nodiscard]] virtual std::size_t NumberOfChests() const = 0;
};

}  // namespace tarnwell::core
