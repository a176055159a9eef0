#pragma once
// How the interface badges are laid out in "game.events": one GameEvents record of
// Tarnwell.Framework.Common whose two members are optional maps from verb to a Weighting record
// holding the 32-bit weighting.

#include "core/settings/GameEvents.h"
#include "engine/io/NrbfRecord.h"

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace tarnwell::progress {

struct StoredWeighting {
    std::int32_t value = 0;
};

struct StoredGameEvents {
    using Map = std::vector<std::pair<std::string, StoredWeighting>>;
    std::optional<Map> effect;
    std::optional<Map> highlight;

    [[nodiscard]] static StoredGameEvents Of(const core::GameEvents& events);
    [[nodiscard]] core::GameEvents Restored() const;
};

[[nodiscard]] const engine::NrbfRecord<StoredGameEvents>& GameEventsRecord();

}  // namespace tarnwell::progress
