#pragma once
// The loader and controller of "MainMenu": the player's character on its pedestal in a 3D
// backdrop, seen by the menu camera, behind the money panel and the bottom bar of the main
// canvas. Initialize makes the three canvases (main, loadout, store), the sky and the menu music;
// Load builds the rest over several frames; Tick runs the model's idle actions once loaded.
//
// The loadout and store views, the chest button and the rewards canvas have their places here
// and are filled by their own builders; until then the loadout and store canvases stay hidden.

#include "core/assets/AnimationLookups.h"
#include "core/commands/ICommand.h"
#include "core/config/IPrefabConfigurationProvider.h"
#include "core/contracts/actors/IGestures.h"
#include "core/contracts/feedback/ISoundDriver.h"
#include "core/contracts/inventory/IPlayerInventoryRepository.h"
#include "core/contracts/progress/IPlayerStatisticsRepository.h"
#include "core/contracts/ui/IGuiStrategy.h"
#include "core/contracts/ui/ISpriteRepository.h"
#include "core/contracts/ui/IUiRepository.h"
#include "core/events/IEventManager.h"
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
#include "screens/MainMenuStoreCanvases.h"
#include "screens/ModelScreen.h"
#include "screens/RewardsCanvas.h"
#include "screens/ScreenCanvas.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tarnwell::screens {

class ThreeDimentionalMainMenu final : public core::IMainMenu,
                                       public engine::IInitializable,
                                       public engine::ITickable {
public:
    static constexpr const char* kMenuMusic = ScreenCanvas::kMenuMusic;
    static constexpr const char* kMenuCamera = "3DUICamera.camera";
    static constexpr const char* kBackdrop = "UI.enviroment";
    static constexpr const char* kLoadoutWheel = "LoadoutWheel.UICanvas";
    /// Seconds the model waits between idle actions, on average.
    static constexpr int kGestureDelay = ModelScreen::kGestureDelay;

    using Inject =
        engine::Deps<engine::All<core::INavigationCommand>, core::IGuiStrategy, core::IUiRepository,
                     core::IGamePrefabRepository, core::ISoundDriver, core::IEventManager,
                     core::IAddressedAnimationClipRepository, core::IPrefabConfigurationProvider,
                     core::IPlayerInventoryRepository, core::ISpriteRepository, core::ISceneManager,
                     core::IPlayerStatisticsRepository, core::IGestures, engine::Container,
                     engine::Borrowed<engine::World>>;

    ThreeDimentionalMainMenu(std::vector<std::shared_ptr<core::INavigationCommand>> navigationCommands,
                             std::shared_ptr<core::IGuiStrategy> guiStrategy,
                             std::shared_ptr<core::IUiRepository> uiRepository,
                             std::shared_ptr<core::IGamePrefabRepository> prefabRepository,
                             std::shared_ptr<core::ISoundDriver> soundDriver,
                             std::shared_ptr<core::IEventManager> eventManager,
                             std::shared_ptr<core::IAddressedAnimationClipRepository> animationRepo,
                             std::shared_ptr<core::IPrefabConfigurationProvider> configProvider,
                             std::shared_ptr<core::IPlayerInventoryRepository> inventoryRepository,
                             std::shared_ptr<core::ISpriteRepository> spriteRepository,
                             std::shared_ptr<core::ISceneManager> sceneManager,
                             std::shared_ptr<core::IPlayerStatisticsRepository> statisticsRepository,
                             std::shared_ptr<core::IGestures> gestures, engine::Container& container,
                             engine::World& world);

    /// Once: the leftovers removed, the three canvases, the sky, the menu music, the game
    /// settings, and the money, gems and points announced for the money panel.
    void Initialize() override;
    /// Clips, asset groups, then the menu build; one step per frame.
    engine::Task Load() override;
    [[nodiscard]] int Progress() const override { return 0; }
    [[nodiscard]] std::string LoadingContext() const override { return loadingContext_; }
    /// Nothing until loaded; then the width is followed and the idle actions run.
    void Tick() override;

    /// Fires `trigger` on the main camera's state machine, or sets it as a bool when `value` is
    /// given; nothing without a state machine.
    void SetupCameraAnimation(const std::string& trigger, std::optional<bool> value = std::nullopt);
    /// "Loadout" and "Shop" of the chest bar: the camera's view and the canvas of the loadout or
    /// of the store in place of the main canvas.
    void ShowLoadoutView();
    void ShowStoreView();
    /// "Back": returns to the main view, the loadout canvas rebuilt from the save.
    [[nodiscard]] std::shared_ptr<core::ICommand> GetBackCommand();
    [[nodiscard]] bool OrientationChanged() const;
    /// The idle action for a draw r between 11 and 30 at the time `now`, when more than r
    /// seconds have passed since the last one; r strictly between 14 and 28 raises the item,
    /// any other lowers it and plays a gesture. The wait then starts again from `now`.
    void IdleAction(int r, double now);

    [[nodiscard]] bool Loaded() const { return loaded_; }
    [[nodiscard]] engine::GameObject* Player() const { return player_.Get(); }
    [[nodiscard]] engine::GameObject* PlayerPlatform() const { return playerPlatform_.Get(); }
    [[nodiscard]] engine::Canvas* MainCanvas() const { return canvas_.Get(); }
    [[nodiscard]] engine::Canvas* LoadoutCanvas() const { return loadoutCanvas_.Get(); }
    [[nodiscard]] engine::Canvas* StoreCanvas() const { return storeCanvas_.Get(); }
    [[nodiscard]] double LastActionTime() const { return lastActionTime_; }
    [[nodiscard]] const MainMenuStoreCanvases& StoreCanvases() const { return *storeCanvases_; }

private:
    engine::Task LoadMenuItems();
    void CreateMoneyPanel(engine::GameObject& mainPanel);
    void CreateSimpleMenuPanel(engine::GameObject& mainPanel);
    void CreatePlayerPanel(engine::GameObject& mainPanel);
    void CreateMenuCamera();
    void CreateChestBottomPanel(engine::GameObject& mainPanel);
    void ShowMainView();
    void RebuildLoadout();
    [[nodiscard]] engine::Canvas* CreateCanvas(const char* context, const char* name);
    [[nodiscard]] engine::Camera* MainCamera() const;

    std::vector<std::shared_ptr<core::INavigationCommand>> menuItems_;
    std::shared_ptr<core::IGuiStrategy> guiStrategy_;
    std::shared_ptr<core::IUiRepository> uiRepository_;
    std::shared_ptr<core::IGamePrefabRepository> prefabRepository_;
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
    std::unique_ptr<MainMenuStoreCanvases> storeCanvases_;

    float lastScreenWidth_;
    engine::Handle<engine::Canvas> canvas_;
    engine::Handle<engine::Canvas> loadoutCanvas_;
    engine::Handle<engine::Canvas> storeCanvas_;
    engine::Handle<engine::GameObject> player_;
    engine::Handle<engine::GameObject> playerPlatform_;
    engine::Handle<engine::GameObject> loadoutPlayerPanel_;
    engine::Handle<engine::GameObject> storePlayerPanel_;
    engine::Handle<engine::Camera> menuCamera_;
    std::shared_ptr<RewardsCanvas> rewardsCanvas_;
    double lastActionTime_ = 0;
    core::GameSettings gameSettings_;
    bool loaded_ = false;
    bool initialised_ = false;
    std::string loadingContext_;
};

}  // namespace tarnwell::screens
