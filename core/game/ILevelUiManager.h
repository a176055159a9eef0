#pragma once
// The loader of the scene "Zone": the levels of the chosen zone.

#include "core/game/ILoadable.h"

namespace tarnwell::core {

class ILevelUiManager : public ILoadable {};

}  // namespace tarnwell::core
