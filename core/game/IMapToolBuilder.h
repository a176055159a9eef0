#pragma once
// The loader of the scene "MapBuilder2": the level editor.

#include "core/game/ILoadable.h"

namespace tarnwell::core {

class IMapToolBuilder : public ILoadable {};

}  // namespace tarnwell::core
