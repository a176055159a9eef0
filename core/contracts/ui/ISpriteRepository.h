#pragma once
// The picture store: sprites packaged under "Sprites/" ("MainBackground.Sprite" is the file
// "Sprites/MainBackground.Sprite.png"), one store for the application.

#include "core/commands/ICommand.h"

#include <string_view>

namespace tarnwell::core {

class ISpriteRepository {
public:
    virtual ~ISpriteRepository() = default;

    /// The packaged sprite of that name, or null; nothing logged.
    virtual Picture GetImage(std::string_view name) = 0;
};

}  // namespace tarnwell::core
