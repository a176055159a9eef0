/*
 * Turns a player into a text-keyed map and back. Both directions spell the same six keys, so a key
 * renamed in one must be renamed in the other.
 */
#include "core/records/Player.h"

namespace tarnwell::core {

DtoMap Player::ToDictionary(const ITimeStampProvider& provider) const {
    DtoMap map;
    map["Id"] = Id;
    map["Name"] = Name;
    map["SocialId"] = SocialId;
    map["ActiveMatch"] = ActiveMatch;
    map["Rank"] = Rank;
    // The stamp is written here, not the LastPing member.
    map["LastPing"] = provider.GetTimeStamp();
    return map;
}

Player Player::FromDictionary(const DtoMap* map) {
    Player player;
    player.Id = GetString(map, "Id");
    player.Name = GetString(map, "Name");
    player.SocialId = GetString(map, "SocialId");
    player.ActiveMatch = GetString(map, "ActiveMatch");
    player.Rank = GetInt(map, "Rank");
    player.LastPing = GetLong(map, "LastPing");
    return player;
}

}  // namespace tarnwell::core
