/*
 * Turns a match into a text-keyed map and back under the same six keys. Players is in neither
 * direction, so a match read back has an empty list.
 */
#include "core/saves/GameMatch.h"

namespace tarnwell::core {

DtoMap GameMatch::ToDictionary(const ITimeStampProvider& provider) const {
    DtoMap map;
    map["Id"] = Id;
    map["CreatedByPlayerId"] = CreatedByPlayerId;
    map["Winner"] = Winner;
    map["WinningScore"] = WinningScore;
    map["Started"] = Started;
    map["LastUpdated"] = provider.GetTimeStamp();
    return map;
}

GameMatch GameMatch::FromDictionary(const DtoMap* map) {
    GameMatch match;
    match.Id = GetString(map, "Id");
    match.CreatedByPlayerId = GetString(map, "CreatedByPlayerId");
    match.Winner = GetString(map, "Winner");
    match.WinningScore = GetLong(map, "WinningScore");
    match.Started = GetBool(map, "Started");
    // A stamp that is not a whole number reads as 0.
    match.LastUpdated = GetLong(map, "LastUpdated");
    return match;
}

}  // namespace tarnwell::core
