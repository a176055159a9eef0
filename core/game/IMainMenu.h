#pragma once
// The loader of the scene "MainMenu".

#include "core/game/ILoadable.h"

namespace tarnwell::core {

class IMainMenu : public ILoadable {};

}  // namespace tarnwell::core
