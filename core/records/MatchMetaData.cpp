/*
 * Writes three figures under fixed text keys, while the time key takes the provider's stamp at the
 * call.
 */
#include "core/records/MatchMetaData.h"

namespace tarnwell::core {

DtoMap MatchMetaData::ToDictionary(const ITimeStampProvider& provider) const {
    DtoMap map;
    map["MatchesPlayed"] = MatchesPlayed;
    map["HighestScore"] = HighestScore;
    map["PrizeFund"] = PrizeFund;
    map["LastUpdated"] = provider.GetTimeStamp();
    return map;
}

}  // namespace tarnwell::core
