#pragma once
// The loader of the scene "Intro": a blank background while the thumbnails of the menus' templates
// are rendered behind the loading screen, then the one background load of "MainMenu". The loading
// text runs "Initializing UI", "Loading game content...", "Starting Menu".
//
// The intro always moves on: a failure of the thumbnail loader is logged, and the menus then
// render what they miss when they ask for it.

#include "core/contracts/ui/IGuiStrategy.h"
#include "core/contracts/ui/ISnapshotLoader.h"
#include "core/contracts/ui/IUiRepository.h"
#include "core/events/IEventManager.h"
#include "core/game/IIntro.h"
#include "engine/di/Hooks.h"
#include "engine/di/Inject.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Handle.h"

#include <memory>
#include <string>

namespace tarnwell::screens {

class Intro final : public core::IIntro, public engine::ITickable, public engine::IInitializable {
public:
    using Inject =
        engine::Deps<core::IGuiStrategy, core::IUiRepository, core::IEventManager, core::ISnapshotLoader>;

    Intro(std::shared_ptr<core::IGuiStrategy> guiStrategy, std::shared_ptr<core::IUiRepository> uiRepository,
          std::shared_ptr<core::IEventManager> eventManager,
          std::shared_ptr<core::ISnapshotLoader> snapshotLoader);

    /// Builds the background: the interface sky, and a picture panel on a canvas behind the rest.
    void Initialize() override;
    /// One step: the thumbnails rendered to the end.
    engine::Task Load() override;
    [[nodiscard]] int Progress() const override { return progress_; }
    [[nodiscard]] std::string LoadingContext() const override { return loadingContext_; }
    /// Once the thumbnails are done, asks for the main menu, once.
    void Tick() override;

    /// The background canvas; null before Initialize, or when its template is missing.
    [[nodiscard]] engine::GameObject* BackgroundCanvas() const { return backgroundCanvas_.Get(); }

private:
    engine::Task LoadSnapshots();

    std::shared_ptr<core::IGuiStrategy> guiStrategy_;
    std::shared_ptr<core::IUiRepository> uiRepository_;
    std::shared_ptr<core::IEventManager> eventManager_;
    std::shared_ptr<core::ISnapshotLoader> snapshotLoader_;
    engine::Handle<engine::GameObject> backgroundCanvas_;
    /// True from the end of the thumbnails until the tick has asked for the main menu.
    bool initialised_ = false;
    int progress_ = 0;
    std::string loadingContext_;
};

}  // namespace tarnwell::screens
