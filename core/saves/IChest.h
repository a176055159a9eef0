#pragma once
// The read-only view of an owned reward chest.

#include "core/saves/DateTime.h"
#include "engine/io/Guid.h"

#include <cstdint>
#include <string>

namespace tarnwell::core {

class IChest {
public:
    virtual ~IChest() = default;
    /// The chest's identity and file name.
    [[nodiscard]] virtual const engine::Guid& Guid() const = 0;
    /// Template key of the chest, whose `ChestSettings` describe it.
    [[nodiscard]] virtual const std::string& ChestPrefabName() const = 0;
    /// When the opening count-down began; the zero date: not begun.
    [[nodiscard]] virtual DateTime StartTime() const = 0;
    /// Length of the opening count-down.
    [[nodiscard]] virtual std::int32_t DurationInSeconds() const = 0;
};

}  // namespace tarnwell::core
