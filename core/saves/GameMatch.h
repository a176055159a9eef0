#pragma once
// A match of the match service.

#include "core/saves/DtoBase.h"
#include "core/saves/ITimeStampProvider.h"
#include "core/saves/PlayerMatch.h"

#include <cstdint>
#include <string>
#include <vector>

namespace tarnwell::core {

struct GameMatch : DtoBase {
    std::string Id;
    std::string CreatedByPlayerId;
    std::string Winner;
    std::int64_t WinningScore = 0;
    bool Started = false;
    /// Not part of the map form.
    std::vector<PlayerMatch> Players;
    std::int64_t LastUpdated = 0;

    /// "Id", "CreatedByPlayerId", "Winner", "WinningScore", "Started", and "LastUpdated" = the
    /// provider's stamp.
    [[nodiscard]] DtoMap ToDictionary(const ITimeStampProvider& provider) const;
    [[nodiscard]] static GameMatch FromDictionary(const DtoMap* map);
};

}  // namespace tarnwell::core
