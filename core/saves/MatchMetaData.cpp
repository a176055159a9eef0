#include "core/saves/MatchMetaData.h"

namespace tarnwell::core {

DtoMap MatchMetaData::ToDictionary(const ITimeStampProvider& provider) const {
    // Built whole, as Player's map is (see there).
    return DtoMap{{"MatchesPlayed", MatchesPlayed},
                  {"HighestScore", HighestScore},
                  {"PrizeFund", PrizeFund},
                  {"LastUpdated", provider.GetTimeStamp()}};
}

}  // namespace tarnwell::core
