/*
 * Supplies a scene context at start only when the scene manager has none, so a context that
 * already exists is kept; without a manager nothing happens.
 */
#include "mapbuilder/MapBuilder.h"

#include "core/scene/ISceneManager.h"
#include "core/scene/SceneContext.h"

namespace tarnwell::mapbuilder {

MapBuilder::MapBuilder(std::shared_ptr<core::ISceneManager> scenes) : scenes_(std::move(scenes)) {}

void MapBuilder::Start() {
    if (scenes_ == nullptr || scenes_->SceneContext() != nullptr)
        return;
    auto context = std::make_shared<core::SceneContext>();
    context->SetCurrentScene("MainMenu");
    scenes_->SetContext(std::move(context));
}

}  // namespace tarnwell::mapbuilder
