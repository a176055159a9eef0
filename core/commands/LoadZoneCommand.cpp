/*
 * The zone name is kept only as the command's verb, which then serves as the context's current
 * zone and as the navigation parameter. Running the command updates the context and raises
 * Navigate; the scene change itself is left to whoever handles that event.
 */
#include "core/commands/LoadZoneCommand.h"

#include "core/scene/NavigationEventParameter.h"

#include <utility>

namespace tarnwell::core {

LoadZoneCommand::LoadZoneCommand(std::string zone, std::shared_ptr<ISceneManager> sceneManager,
                                 std::shared_ptr<IEventManager> eventManager,
                                 std::shared_ptr<ICommandSystem> commandSystem, Picture picture,
                                 std::vector<Picture> metaData)
    : CommandBase<std::any>(std::move(zone), std::move(picture), "", {}, "", {}, std::move(commandSystem),
                            true, false),
      sceneManager_(std::move(sceneManager)),
      eventManager_(std::move(eventManager)) {
    SetMetaData(std::move(metaData));
    SetExecutionDelay(kExecutionDelay);
}

void LoadZoneCommand::ExecuteCommand(std::any /*param*/) {
    // The level already chosen stays in the context.
    if (const auto& context = sceneManager_->SceneContext())
        context->SetCurrentZone(Verb());
    // Raised even when there is no scene context. When there is one, it already holds the new zone
    // by the time a handler sees the event.
    auto parameter = std::make_shared<NavigationEventParameter>();
    parameter->Scene = "Zone";
    parameter->SceneParameter = Verb();
    parameter->Async = false;
    parameter->Delay = 0.0f;
    eventManager_->TriggerEvent(EventType::Navigate, std::move(parameter));
}

}  // namespace tarnwell::core
