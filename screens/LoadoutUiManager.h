#pragma once
// The loader and controller of "Loadout": the player's character on its pedestal above (portrait)
// or beside (landscape) a grid of one equip button per owned item, under the navigation bar.
// Tapping a button equips the item on the character or takes it off. The character re-lays when
// the canvas width changes and now and then raises its weapon or plays an idle gesture.

#include "core/assets/AnimationLookups.h"
#include "core/config/IPrefabConfigurationProvider.h"
#include "core/contracts/actors/IGestures.h"
#include "core/contracts/feedback/ISoundDriver.h"
#include "core/contracts/inventory/IInventoryItemFactory.h"
#include "core/contracts/inventory/IPlayerInventoryRepository.h"
#include "core/contracts/ui/IGuiStrategy.h"
#include "core/contracts/ui/ISnapshotFactory.h"
#include "core/contracts/ui/IUiRepository.h"
#include "core/contracts/ui/IUserInterfaceStyleFacade.h"
#include "core/events/IEventManager.h"
#include "core/game/IGameConstructsRepository.h"
#include "core/game/ILoadoutUiManager.h"
#include "core/prefabs/IGamePrefabRepository.h"
#include "core/scene/INavigationCommand.h"
#include "core/settings/GameSettings.h"
#include "engine/di/Container.h"
#include "engine/di/Hooks.h"
#include "engine/di/Inject.h"
#include "engine/render/Camera.h"
#include "engine/scene/Handle.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "screens/ModelScreen.h"
#include "screens/PlayerModelPanel.h"

#include <memory>
#include <string>
#include <vector>

namespace tarnwell::screens {

class LoadoutUiManager final : public core::ILoadoutUiManager,
                               public engine::IInitializable,
                               public engine::ITickable {
public:
    /// Seconds the model waits between idle actions, on average.
    static constexpr int kGestureDelay = ModelScreen::kGestureDelay;

    using Inject = engine::Deps<
        engine::All<core::INavigationCommand>, core::IGuiStrategy, core::IUiRepository,
        core::IGamePrefabRepository, core::IGameConstructsRepository, core::ISoundDriver, core::IEventManager,
        core::IPrefabConfigurationProvider, core::IAddressedAnimationClipRepository,
        core::IInventoryItemFactory, core::IPlayerInventoryRepository, core::IUserInterfaceStyleFacade,
        core::ISnapshotFactory, core::IGestures, engine::Container, engine::Borrowed<engine::World>>;

    LoadoutUiManager(std::vector<std::shared_ptr<core::INavigationCommand>> navigationCommands,
                     std::shared_ptr<core::IGuiStrategy> guiStrategy,
                     std::shared_ptr<core::IUiRepository> uiRepository,
                     std::shared_ptr<core::IGamePrefabRepository> prefabRepository,
                     std::shared_ptr<core::IGameConstructsRepository> gameConstructsRepository,
                     std::shared_ptr<core::ISoundDriver> soundDriver,
                     std::shared_ptr<core::IEventManager> eventManager,
                     std::shared_ptr<core::IPrefabConfigurationProvider> configProvider,
                     std::shared_ptr<core::IAddressedAnimationClipRepository> animationRepo,
                     std::shared_ptr<core::IInventoryItemFactory> inventoryItemFactory,
                     std::shared_ptr<core::IPlayerInventoryRepository> inventoryRepository,
                     std::shared_ptr<core::IUserInterfaceStyleFacade> userInterfaceStyleFacade,
                     std::shared_ptr<core::ISnapshotFactory> snapshotFactory,
                     std::shared_ptr<core::IGestures> gestures, engine::Container& container,
                     engine::World& world);

    /// The canvases, the backdrop, the sky, the dialog host, the menu music and the game settings.
    void Initialize() override;
    /// Clips, asset groups, then the model and the grid; one step per frame.
    engine::Task Load() override;
    [[nodiscard]] int Progress() const override { return 0; }
    [[nodiscard]] std::string LoadingContext() const override { return loadingContext_; }
    /// Nothing until loaded; then re-lays on a new canvas width and runs the idle actions.
    void Tick() override;

    /// The model's scale, place and layout for the screen's shape: near-square (height / width
    /// below 1.35, not landscape), portrait or landscape.
    void SetPlayerScale();
    /// As the main menu's: a draw r strictly between 14 and 28 raises the item, any other lowers
    /// it and gestures, once more than r seconds have passed since the last action.
    void IdleAction(int r, double now);

    [[nodiscard]] bool Loaded() const { return loaded_; }
    [[nodiscard]] engine::GameObject* Player() const { return modelPanel_.model.Get(); }
    [[nodiscard]] engine::GameObject* PlayerPlatform() const { return modelPanel_.platform.Get(); }
    [[nodiscard]] engine::GameObject* ContentGroupPanel() const { return contentGroupPanel_.Get(); }
    [[nodiscard]] engine::Camera* ModelCamera() const { return modelPanel_.camera.Get(); }
    [[nodiscard]] const core::Commands& EquipCommands() const { return equipCommands_; }
    [[nodiscard]] double LastActionTime() const { return lastActionTime_; }

private:
    void LoadMenuItems();
    engine::GameObject& CreatePlayerPanel();

    std::vector<std::shared_ptr<core::INavigationCommand>> menuItems_;
    std::shared_ptr<core::IGuiStrategy> guiStrategy_;
    std::shared_ptr<core::IUiRepository> uiRepository_;
    std::shared_ptr<core::IGamePrefabRepository> prefabRepository_;
    std::shared_ptr<core::IGameConstructsRepository> gameConstructsRepository_;
    std::shared_ptr<core::ISoundDriver> soundDriver_;
    std::shared_ptr<core::IEventManager> eventManager_;
    std::shared_ptr<core::IPrefabConfigurationProvider> configProvider_;
    std::shared_ptr<core::IAddressedAnimationClipRepository> animationRepo_;
    std::shared_ptr<core::IInventoryItemFactory> inventoryItemFactory_;
    std::shared_ptr<core::IPlayerInventoryRepository> inventoryRepository_;
    std::shared_ptr<core::IUserInterfaceStyleFacade> userInterfaceStyleFacade_;
    std::shared_ptr<core::ISnapshotFactory> snapshotFactory_;
    std::shared_ptr<core::IGestures> gestures_;
    engine::Container& container_;
    engine::World& world_;

    engine::Handle<engine::Canvas> canvas_;
    engine::Handle<engine::Canvas> backgroundCanvas_;
    PlayerModelPanel modelPanel_;
    engine::Handle<engine::GameObject> contentGroupPanel_;
    core::GameSettings gameSettings_;
    core::Commands equipCommands_;
    float lastScreenWidth_;
    double lastActionTime_ = 0;
    bool loaded_ = false;
    std::string loadingContext_;
};

}  // namespace tarnwell::screens
