/*
 * Turns a match record into a string-keyed map and back, field by field. Both directions use the
 * same keys, so a key renamed in one has to be renamed in the other or the value no longer
 * survives the round trip.
 */
#include "core/saves/PlayerMatch.h"

namespace tarnwell::core {

DtoMap PlayerMatch::ToDictionary(const ITimeStampProvider& provider) const {
    DtoMap map;
    map["Id"] = Id;
    map["PlayerId"] = PlayerId;
    map["MatchId"] = MatchId;
    map["Score"] = Score;
    map["Kills"] = Kills;
    map["PrizeClaim"] = PrizeClaim;
    map["Finished"] = Finished;
    map["PlayerRank"] = PlayerRank;
    map["PlayerName"] = PlayerName;
    // Taken from the provider and not from the record's own UpdatedOn, which this const method
    // leaves as it was.
    map["UpdatedOn"] = provider.GetTimeStamp();
    return map;
}

PlayerMatch PlayerMatch::FromDictionary(const DtoMap* map) {
    PlayerMatch match;
    match.Id = GetString(map, "Id");
    match.PlayerId = GetString(map, "PlayerId");
    match.PrizeClaim = GetString(map, "PrizeClaim");
    match.PlayerName = GetString(map, "PlayerName");
    match.MatchId = GetString(map, "MatchId");
    match.Score = GetLong(map, "Score");
    match.Kills = GetLong(map, "Kills");
    match.PlayerRank = GetInt(map, "PlayerRank");
    match.UpdatedOn = GetLong(map, "UpdatedOn");
    match.Finished = GetBool(map, "Finished");
    return match;
}

}  // namespace tarnwell::core
