#pragma once
// One player's result in one match.

#include "core/saves/DtoBase.h"
#include "core/saves/ITimeStampProvider.h"

#include <cstdint>
#include <string>

namespace tarnwell::core {

struct PlayerMatch : DtoBase {
    std::string Id;
    std::string PlayerId;
    std::string MatchId;
    std::int32_t PlayerRank = 0;
    std::int64_t Score = 0;
    std::int64_t Kills = 0;
    std::string PrizeClaim;
    bool Finished = false;
    std::int64_t UpdatedOn = 0;
    std::string PlayerName;

    /// "Id", "PlayerId", "MatchId", "Score", "Kills", "PrizeClaim", "Finished", "PlayerRank",
    /// "PlayerName", and "UpdatedOn" = the provider's stamp.
    [[nodiscard]] DtoMap ToDictionary(const ITimeStampProvider& provider) const;
    [[nodiscard]] static PlayerMatch FromDictionary(const DtoMap* map);
};

}  // namespace tarnwell::core
