/*
 * Binds the type names used in scene data to the component classes of the core. The strings are
 * the link to that data, so renaming one here means changing the scenes and templates that use it.
 */
#include "core/wiring/CoreComponents.h"

#include "core/device/RotateTowardsCamera.h"
#include "core/game/Game.h"
#include "core/game/InputEventSystem.h"
#include "core/social/AnalyticsPlugin.h"
#include "core/social/SplashScreen.h"

namespace tarnwell::core {

void RegisterCoreComponents(engine::ComponentRegistry& registry) {
    registry.Register<Game>("Game");
    registry.Register<InputEventSystem>("InputEventSystem");
    registry.Register<StandaloneInputModule>("StandaloneInputModule");
    // SplashScreen tests both handles before use, so either reference may stay unset.
    registry.Register<SplashScreen>("SplashScreen")
        .Reference("Button", &SplashScreen::Button)
        .Reference("Text", &SplashScreen::Text);
    registry.Register<AnalyticsPlugin>("AnalyticsPlugin");
    registry.Register<RotateTowardsCamera>("RotateTowardsCamera");
}

}  // namespace tarnwell::core
