#pragma once
// A player of the match service.

#include "core/saves/DtoBase.h"
#include "core/saves/ITimeStampProvider.h"

#include <cstdint>
#include <memory>
#include <string>

namespace engine {
class Sprite;
}

namespace tarnwell::core {

struct Player : DtoBase {
    std::string Id;
    std::string Name;
    std::string SocialId;
    /// Identifier of the player's current match.
    std::string ActiveMatch;
    std::int32_t Rank = 0;
    /// Not part of the map form.
    std::shared_ptr<engine::Sprite> PlayerIcon;
    std::int64_t LastPing = 0;

    /// "Id", "Name", "SocialId", "ActiveMatch", "Rank", and "LastPing" = the provider's stamp.
    [[nodiscard]] DtoMap ToDictionary(const ITimeStampProvider& provider) const;
    [[nodiscard]] static Player FromDictionary(const DtoMap* map);
};

}  // namespace tarnwell::core
