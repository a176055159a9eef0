#pragma once
// The loader of the scene "Intro": renders the content thumbnails, then opens the main menu.

#include "core/game/ILoadable.h"

namespace tarnwell::core {

class IIntro : public ILoadable {};

}  // namespace tarnwell::core
