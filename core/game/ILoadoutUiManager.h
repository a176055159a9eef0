#pragma once
// The loader of the scene "Loadout".

#include "core/game/ILoadable.h"

namespace tarnwell::core {

class ILoadoutUiManager : public ILoadable {};

}  // namespace tarnwell::core
