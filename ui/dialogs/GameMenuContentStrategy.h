#pragma once
// The in-level game menu, shown for a GameMenuPayload with a fade-in: back to the main menu, or
// close and play on. Its template's two buttons are wired here.

#include "core/events/IEventManager.h"
#include "core/scene/ISceneManager.h"
#include "engine/di/Inject.h"
#include "engine/scene/Handle.h"
#include "engine/ui/Button.h"
#include "ui/dialogs/ModalDialogContentStrategy.h"

#include <memory>

namespace tarnwell::ui {

class GameMenuContentStrategy final : public ModalDialogContentStrategy {
public:
    using Inject = engine::Deps<engine::Maybe<core::IEventManager>, engine::Maybe<core::ISceneManager>>;

    GameMenuContentStrategy(std::shared_ptr<core::IEventManager> eventManager,
                            std::shared_ptr<core::ISceneManager> sceneManager);

    /// Runs BackToMainMenu().
    engine::Handle<engine::Button> BackButton;
    /// Runs Close().
    engine::Handle<engine::Button> CloseButton;

    void Awake() override;

    /// True for a GameMenuPayload only.
    [[nodiscard]] bool CanHandle(const std::shared_ptr<const core::IEventPayload>& content) override;
    /// Opens with a fade-in.
    void SetContent(const std::shared_ptr<const core::IEventPayload>& content) override;
    /// Closes the menu and returns to play.
    void Close() override;
    /// Raises LevelQuitting, so that the level's listeners remove themselves, then loads
    /// "MainMenu" in the background after 0.5 s.
    void BackToMainMenu();

private:
    std::shared_ptr<core::IEventManager> eventManager_;
    std::shared_ptr<core::ISceneManager> sceneManager_;
};

}  // namespace tarnwell::ui
