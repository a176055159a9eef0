#include "core/social/AnalyticsPlugin.h"

#include "engine/device/DeviceInfo.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/World.h"

#include <utility>

namespace tarnwell::core {
namespace {

glm::ivec2 ScreenSize(const engine::World& world) {
    if (const auto* render = world.FindModule<engine::RenderSystem>())
        return render->ScreenSize();
    return engine::DeviceInfo().ScreenSize();
}

}  // namespace

AnalyticsPlugin::AnalyticsPlugin(std::shared_ptr<engine::Analytics> analytics)
    : analytics_(std::move(analytics)) {}

std::string AnalyticsPlugin::Orientation(glm::ivec2 screen) {
    return screen.x < screen.y ? "Portrait" : "Landscape";
}

void AnalyticsPlugin::Start() {
    // The completion holds the service and the world, not this component: the report is made
    // even when the object is gone by the time the check answers.
    analytics_->CheckAndFixDependenciesAsync(
        [analytics = analytics_, world = &GetWorld()](engine::DependencyStatus) {
            analytics->SetAnalyticsCollectionEnabled(true);
            analytics->LogEvent("SCENE_LOADED", {{"SCENE_NAME", world->ActiveSceneName()},
                                                 {"SCENE_ORIENTATION", Orientation(ScreenSize(*world))}});
        });
}

}  // namespace tarnwell::core
