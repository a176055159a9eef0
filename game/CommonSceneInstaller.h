#pragma once
// The installer that every scene scope runs first: the services every scene has.

#include "engine/di/Container.h"

namespace tarnwell::game {

void CommonSceneInstaller(engine::Container& scope);

}  // namespace tarnwell::game
