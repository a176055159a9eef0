#pragma once
// The loader of the scene "Store" (the main menu runs one too).

#include "core/game/ILoadable.h"

namespace tarnwell::core {

class IStoreUiManager : public ILoadable {};

}  // namespace tarnwell::core
