#pragma once
// The game's composers for every kind, as the template store's kind dispatch calls them.

#include "core/prefabs/EntityComposers.h"

#include <memory>

namespace tarnwell::core {

[[nodiscard]] std::shared_ptr<EntityComposers> MakeGameEntityComposers();

}  // namespace tarnwell::core
