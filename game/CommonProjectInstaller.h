#pragma once
// The installer of the application scope. It expects the platform services (World, Clock,
// AssetStore) to be bound already; see GameWorld.h.

#include "engine/di/Container.h"

namespace tarnwell::game {

void CommonProjectInstaller(engine::Container& scope);

}  // namespace tarnwell::game
