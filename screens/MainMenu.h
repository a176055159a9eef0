#pragma once
// The flat main menu: everything on canvases. The character stands in a panel of the main canvas,
// the navigations are plain buttons that open the separate "Loadout", "Zones" and "Store" scenes,
// the chest bar lists all five slots, and there are no views or menu camera. The game binds the
// 3D menu; a build that binds this one under IMainMenu in its place (see
// FlatMainMenuSceneInstaller) gets it.

#include "core/assets/AnimationLookups.h"
#include "core/config/IPrefabConfigurationProvider.h"
#include "core/contracts/actors/IGestures.h"
#include "core/contracts/feedback/ISoundDriver.h"
#include "core/contracts/inventory/IPlayerInventoryRepository.h"
#include "core/contracts/progress/IPlayerStatisticsRepository.h"
#include "core/contracts/ui/IGuiStrategy.h"
#include "core/contracts/ui/ISpriteRepository.h"
#include "core/contracts/ui/IUiRepository.h"
#include "core/events/IEventManager.h"
#include "core/game/IGameConstructsRepository.h"
#include "core/game/IMainMenu.h"
#include "core/prefabs/IGamePrefabRepository.h"
#include "core/scene/INavigationCommand.h"
#include "core/scene/ISceneManager.h"
#include "core/settings/GameSettings.h"
#include "engine/di/Container.h"
#include "engine/di/Hooks.h"
#include "engine/di/Inject.h"
#include "engine/scene/Handle.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "screens/PlayerModelPanel.h"
#include "screens/RewardsCanvas.h"

#include <memory>
#include <string>
#include <vector>

namespace tarnwell::screens {

class MainMenu final : public core::IMainMenu, public engine::IInitializable, public engine::ITickable {
public:
    using Inject =
        engine::Deps<engine::All<core::INavigationCommand>, core::IGuiStrategy, core::IUiRepository,
                     core::IGamePrefabRepository, core::IGameConstructsRepository, core::ISoundDriver,
                     core::IEventManager, core::IAddressedAnimationClipRepository,
                     core::IPrefabConfigurationProvider, core::IPlayerInventoryRepository,
                     core::ISpriteRepository, core::ISceneManager, core::IPlayerStatisticsRepository,
                     core::IGestures, engine::Container, engine::Borrowed<engine::World>>;

    MainMenu(std::vector<std::shared_ptr<core::INavigationCommand>> navigationCommands,
             std::shared_ptr<core::IGuiStrategy> guiStrategy,
             std::shared_ptr<core::IUiRepository> uiRepository,
             std::shared_ptr<core::IGamePrefabRepository> prefabRepository,
             std::shared_ptr<core::IGameConstructsRepository> gameConstructRepository,
             std::shared_ptr<core::ISoundDriver> soundDriver,
             std::shared_ptr<core::IEventManager> eventManager,
             std::shared_ptr<core::IAddressedAnimationClipRepository> animationRepo,
             std::shared_ptr<core::IPrefabConfigurationProvider> configProvider,
             std::shared_ptr<core::IPlayerInventoryRepository> inventoryRepository,
             std::shared_ptr<core::ISpriteRepository> spriteRepository,
             std::shared_ptr<core::ISceneManager> sceneManager,
             std::shared_ptr<core::IPlayerStatisticsRepository> statisticsRepository,
             std::shared_ptr<core::IGestures> gestures, engine::Container& container, engine::World& world);

    /// Once: the leftovers removed, the main and background canvases, the sky, the dialog host,
    /// the menu music, the game settings, and the balances announced for the money panel.
    void Initialize() override;
    /// Clips, asset groups, then the menu build; one step per frame. Loaded before the last frame.
    engine::Task Load() override;
    [[nodiscard]] int Progress() const override { return 0; }
    [[nodiscard]] std::string LoadingContext() const override { return loadingContext_; }
    /// Nothing until loaded; then a new canvas width re-fits the model, and the idle actions run.
    void Tick() override;

    /// Fits the model and pedestal to the screen's shape (the flat menu's variant).
    void SetPlayerScale();

    [[nodiscard]] bool Loaded() const { return loaded_; }
    [[nodiscard]] engine::GameObject* Player() const { return modelPanel_.model.Get(); }
    [[nodiscard]] engine::GameObject* PlayerPlatform() const { return modelPanel_.platform.Get(); }
    [[nodiscard]] engine::Camera* ModelCamera() const { return modelPanel_.camera.Get(); }
    [[nodiscard]] engine::Canvas* MainCanvas() const { return canvas_.Get(); }
    [[nodiscard]] engine::Canvas* BackgroundCanvas() const { return backgroundCanvas_.Get(); }

private:
    void LoadMenuItems();
    void CreatePlayerPanel(engine::GameObject& mainPanel);
    void CreateMenuPanel(engine::GameObject& mainPanel);
    void CreateChestBottomPanel(engine::GameObject& mainPanel);

    std::vector<std::shared_ptr<core::INavigationCommand>> menuItems_;
    std::shared_ptr<core::IGuiStrategy> guiStrategy_;
    std::shared_ptr<core::IUiRepository> uiRepository_;
    std::shared_ptr<core::IGamePrefabRepository> prefabRepository_;
    std::shared_ptr<core::IGameConstructsRepository> gameConstructRepository_;
    std::shared_ptr<core::ISoundDriver> soundDriver_;
    std::shared_ptr<core::IEventManager> eventManager_;
    std::shared_ptr<core::IAddressedAnimationClipRepository> animationRepo_;
    std::shared_ptr<core::IPrefabConfigurationProvider> configProvider_;
    std::shared_ptr<core::IPlayerInventoryRepository> inventoryRepository_;
    std::shared_ptr<core::ISpriteRepository> spriteRepository_;
    std::shared_ptr<core::ISceneManager> sceneManager_;
    std::shared_ptr<core::IPlayerStatisticsRepository> statisticsRepository_;
    std::shared_ptr<core::IGestures> gestures_;
    engine::Container& container_;
    engine::World& world_;

    float lastScreenWidth_;
    engine::Handle<engine::Canvas> canvas_;
    engine::Handle<engine::Canvas> backgroundCanvas_;
    PlayerModelPanel modelPanel_;
    // The rewards canvas's reward buttons call back into it after a video.
    std::shared_ptr<RewardsCanvas> rewards_;
    double lastActionTime_ = 0;
    core::GameSettings gameSettings_;
    bool loaded_ = false;
    bool initialised_ = false;
    std::string loadingContext_;
};

}  // namespace tarnwell::screens
