#pragma once
// The loader of the scene "Statistics".

#include "core/game/ILoadable.h"

namespace tarnwell::core {

class IStatisticsUiManager : public ILoadable {};

}  // namespace tarnwell::core
