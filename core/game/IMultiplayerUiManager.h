#pragma once
// The loader of the scene "Multiplayer": the multiplayer lobby.

#include "core/game/ILoadable.h"

namespace tarnwell::core {

class IMultiplayerUiManager : public ILoadable {};

}  // namespace tarnwell::core
