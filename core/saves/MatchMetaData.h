#pragma once
// Figures over all matches of the match service. It has a map form for writing only.

#include "core/saves/DtoBase.h"
#include "core/saves/ITimeStampProvider.h"

#include <cstdint>

namespace tarnwell::core {

struct MatchMetaData : DtoBase {
    std::int64_t MatchesPlayed = 0;
    std::int64_t HighestScore = 0;
    double PrizeFund = 0.0;
    std::int64_t LastUpdated = 0;

    /// "MatchesPlayed", "HighestScore", "PrizeFund", and "LastUpdated" = the provider's stamp.
    [[nodiscard]] DtoMap ToDictionary(const ITimeStampProvider& provider) const;
};

}  // namespace tarnwell::core
