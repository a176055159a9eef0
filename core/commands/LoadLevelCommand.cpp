/*
 * Turns a level into a navigation request: the scene context is updated first, then Navigate is
 * raised with the command's verb as the scene parameter.
 */
#include "core/commands/LoadLevelCommand.h"

#include "core/scene/NavigationEventParameter.h"

#include <utility>

namespace tarnwell::core {

// The base is initialised before level_, so the name is read before the pointer is moved away; a
// null level gives an empty verb.
LoadLevelCommand::LoadLevelCommand(std::shared_ptr<ILevel> level, std::shared_ptr<ISceneManager> sceneManager,
                                   std::shared_ptr<IEventManager> eventManager,
                                   std::shared_ptr<ICommandSystem> commandSystem, Picture picture,
                                   std::vector<Picture> metaData)
    : CommandBase<std::any>(level != nullptr ? level->LevelName() : std::string(), std::move(picture), "", {},
                            "", {}, std::move(commandSystem), true, false),
      level_(std::move(level)),
      sceneManager_(std::move(sceneManager)),
      eventManager_(std::move(eventManager)) {
    SetMetaData(std::move(metaData));
    SetExecutionDelay(kExecutionDelay);
}

void LoadLevelCommand::ExecuteCommand(std::any /*param*/) {
    // Without a scene context only this step is skipped and the navigation still goes out. A null
    // level sets the current zone to an empty string.
    if (const auto& context = sceneManager_->SceneContext()) {
        context->SetCurrentLevel(level_);
        context->SetCurrentZone(level_ != nullptr ? level_->Zone() : std::string());
    }
    auto parameter = std::make_shared<NavigationEventParameter>();
    parameter->Scene = "Level";
    parameter->SceneParameter = Verb();
    parameter->Async = true;
    parameter->Delay = 0.0f;
    eventManager_->TriggerEvent(EventType::Navigate, std::move(parameter));
}

}  // namespace tarnwell::core
