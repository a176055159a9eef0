#include "core/wiring/CoreComponents.h"

#include "core/game/Game.h"
#include "core/game/InputEventSystem.h"

namespace tarnwell::core {

void RegisterCoreComponents(engine::ComponentRegistry& registry) {
    registry.Register<Game>("Game");
    registry.Register<InputEventSystem>("InputEventSystem");
    registry.Register<StandaloneInputModule>("StandaloneInputModule");
}

}  // namespace tarnwell::core
