#pragma once
// A level-complete content of the framework that accepts no payload, so the host never shows it
// and no scene lists its template. Called directly, it shows a MessageEventPayload's message and
// offers the way on to `sceneName` (Submit) or back to "Zone" (Retry).

#include "core/commands/ICommand.h"
#include "core/events/IEventManager.h"
#include "core/scene/ISceneManager.h"
#include "engine/di/Inject.h"
#include "engine/scene/Handle.h"
#include "engine/ui/Text.h"
#include "ui/dialogs/ModalDialogContentStrategy.h"

#include <memory>
#include <string>

namespace tarnwell::ui {

class LevelCompleteContentStrategy final : public ModalDialogContentStrategy {
public:
    using Inject = engine::Deps<engine::Maybe<core::ISceneManager>, engine::Maybe<core::IEventManager>>;
    LevelCompleteContentStrategy(std::shared_ptr<core::ISceneManager> sceneManager,
                                 std::shared_ptr<core::IEventManager> eventManager);

    engine::Handle<engine::Text> Content;
    std::string sceneName = "Zones";

    /// False for every payload.
    [[nodiscard]] bool CanHandle(const std::shared_ptr<const core::IEventPayload>& content) override;
    /// Throws std::invalid_argument unless the payload is a MessageEventPayload.
    void SetContent(const std::shared_ptr<const core::IEventPayload>& content) override;
    /// Raises CloseDialog without a payload.
    void Close() override;
    /// Goes on to `sceneName`, then closes.
    void Submit() override;
    /// Goes back to "Zone".
    void Retry();

private:
    std::shared_ptr<core::ISceneManager> sceneManager_;
    std::shared_ptr<core::IEventManager> eventManager_;
    std::shared_ptr<core::ICommand> command_;
    std::shared_ptr<core::ICommand> retryCommand_;
};

}  // namespace tarnwell::ui
