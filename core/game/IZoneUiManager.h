#pragma once
// The loader of the scene "Zones": the list of zones.

#include "core/game/ILoadable.h"

namespace tarnwell::core {

class IZoneUiManager : public ILoadable {};

}  // namespace tarnwell::core
