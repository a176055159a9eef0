#pragma once
// A prize won in a match.

#include "core/saves/DtoBase.h"
#include "core/saves/ITimeStampProvider.h"

#include <cstdint>
#include <string>

namespace tarnwell::core {

struct PrizeAward : DtoBase {
    std::string Id;
    std::string PlayerId;
    std::string WinningMatchId;
    std::int64_t WinningScore = 0;
    double Prize = 0.0;
    std::string PrizeClaim;
    std::string Message;
    std::int64_t UpdatedOn = 0;

    /// "Id", "PlayerId", "WinningMatchId", "WinningScore", "Prize", "PrizeClaim", "Message", and
    /// "UpdatedOn" = the provider's stamp.
    [[nodiscard]] DtoMap ToDictionary(const ITimeStampProvider& provider) const;
    [[nodiscard]] static PrizeAward FromDictionary(const DtoMap* map);
};

}  // namespace tarnwell::core
