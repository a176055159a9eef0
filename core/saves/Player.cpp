#include "core/saves/Player.h"

namespace tarnwell::core {

DtoMap Player::ToDictionary(const ITimeStampProvider& provider) const {
    // Built whole rather than assigned key by key: assigning into the variant trips a false
    // may-be-uninitialised warning of GCC 12 in optimised builds.
    return DtoMap{{"Id", Id},
                  {"Name", Name},
                  {"SocialId", SocialId},
                  {"ActiveMatch", ActiveMatch},
                  {"Rank", Rank},
                  {"LastPing", provider.GetTimeStamp()}};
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
