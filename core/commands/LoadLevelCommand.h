#pragma once
// The command behind a level's button: it puts the level and its zone into the scene context and
// opens "Level" as a background load. The rule book given to it decides whether it may run; a
// locked one does nothing.

#include "core/commands/CommandBase.h"
#include "core/events/IEventManager.h"
#include "core/levels/ILevel.h"
#include "core/scene/ISceneManager.h"

#include <any>
#include <memory>
#include <vector>

namespace tarnwell::core {

class LoadLevelCommand final : public CommandBase<std::any> {
public:
    /// Seconds a button waits after the tap.
    static constexpr float kExecutionDelay = 0.2f;

    /// The verb is the level's name as it is now; `commandSystem`, `picture` and `metaData` may
    /// be none (no rule book: always open).
    LoadLevelCommand(std::shared_ptr<ILevel> level, std::shared_ptr<ISceneManager> sceneManager,
                     std::shared_ptr<IEventManager> eventManager,
                     std::shared_ptr<ICommandSystem> commandSystem, Picture picture,
                     std::vector<Picture> metaData);

protected:
    void ExecuteCommand(std::any param) override;

private:
    std::shared_ptr<ILevel> level_;
    std::shared_ptr<ISceneManager> sceneManager_;
    std::shared_ptr<IEventManager> eventManager_;
};

}  // namespace tarnwell::core
