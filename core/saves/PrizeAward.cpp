/*
 * Writes a prize record to a string-keyed map and rebuilds one from such a map; the two methods
 * must agree on each key and its value type.
 */
#include "core/saves/PrizeAward.h"

namespace tarnwell::core {

DtoMap PrizeAward::ToDictionary(const ITimeStampProvider& provider) const {
    DtoMap map;
    map["Id"] = Id;
    map["PlayerId"] = PlayerId;
    map["WinningMatchId"] = WinningMatchId;
    map["WinningScore"] = WinningScore;
    map["Prize"] = Prize;
    map["PrizeClaim"] = PrizeClaim;
    map["Message"] = Message;
    // The time of this call; the record's own UpdatedOn stays unchanged and is not written.
    map["UpdatedOn"] = provider.GetTimeStamp();
    return map;
}

PrizeAward PrizeAward::FromDictionary(const DtoMap* map) {
    PrizeAward award;
    award.Id = GetString(map, "Id");
    award.PlayerId = GetString(map, "PlayerId");
    award.WinningMatchId = GetString(map, "WinningMatchId");
    award.WinningScore = GetLong(map, "WinningScore");
    // Prize is the one fractional member, hence GetDouble where the score uses GetLong.
    award.Prize = GetDouble(map, "Prize");
    award.PrizeClaim = GetString(map, "PrizeClaim");
    award.Message = GetString(map, "Message");
    award.UpdatedOn = GetLong(map, "UpdatedOn");
    return award;
}

}  // namespace tarnwell::core
