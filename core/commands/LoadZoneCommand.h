#pragma once
// The command behind a zone's button: it puts the zone (its verb) into the scene context and
// opens "Zone" at once. The rule book given to it decides whether it may run.

#include "core/commands/CommandBase.h"
#include "core/events/IEventManager.h"
#include "core/scene/ISceneManager.h"

#include <any>
#include <memory>
#include <string>
#include <vector>

namespace tarnwell::core {

class LoadZoneCommand final : public CommandBase<std::any> {
public:
    static constexpr float kExecutionDelay = 0.2f;

    LoadZoneCommand(std::string zone, std::shared_ptr<ISceneManager> sceneManager,
                    std::shared_ptr<IEventManager> eventManager,
                    std::shared_ptr<ICommandSystem> commandSystem, Picture picture,
                    std::vector<Picture> metaData);

protected:
    void ExecuteCommand(std::any param) override;

private:
    std::shared_ptr<ISceneManager> sceneManager_;
    std::shared_ptr<IEventManager> eventManager_;
};

}  // namespace tarnwell::core
