#pragma once
// The loader and controller of "Multiplayer", the lobby: the player's character on its pedestal
// beside (landscape) or above (portrait) the lobby's panel, under the top bar of the scene's
// navigations, with "Test Match" on the panel. The character re-lays when the canvas width changes and now
// and then raises its weapon or plays an idle gesture.

#include "core/assets/AnimationLookups.h"
#include "core/config/IPrefabConfigurationProvider.h"
#include "core/contracts/actors/IGestures.h"
#include "core/contracts/feedback/ISoundDriver.h"
#include "core/contracts/inventory/IPlayerInventoryRepository.h"
#include "core/contracts/ui/IGuiStrategy.h"
#include "core/contracts/ui/IUiRepository.h"
#include "core/events/IEventManager.h"
#include "core/game/IGameConstructsRepository.h"
#include "core/game/IMultiplayerUiManager.h"
#include "core/prefabs/IGamePrefabRepository.h"
#include "core/scene/INavigationCommand.h"
#include "core/settings/GameSettings.h"
#include "engine/di/Container.h"
#include "engine/di/Hooks.h"
#include "engine/di/Inject.h"
#include "engine/scene/Handle.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "screens/PlayerModelPanel.h"

#include <memory>
#include <string>
#include <vector>

namespace tarnwell::screens {

class MultiplayerUiManager final : public core::IMultiplayerUiManager,
                                   public engine::IInitializable,
                                   public engine::ITickable {
public:
    static constexpr const char* kLobbyPanel = "MultiplayerPanel.UiElement";

    using Inject =
        engine::Deps<engine::All<core::INavigationCommand>, core::IGuiStrategy, core::IUiRepository,
                     core::IGamePrefabRepository, core::IGameConstructsRepository, core::ISoundDriver,
                     core::IEventManager, core::IPrefabConfigurationProvider,
                     core::IAddressedAnimationClipRepository, core::IPlayerInventoryRepository,
                     core::IGestures, engine::Container, engine::Borrowed<engine::World>>;

    MultiplayerUiManager(std::vector<std::shared_ptr<core::INavigationCommand>> navigationCommands,
                         std::shared_ptr<core::IGuiStrategy> guiStrategy,
                         std::shared_ptr<core::IUiRepository> uiRepository,
                         std::shared_ptr<core::IGamePrefabRepository> prefabRepository,
                         std::shared_ptr<core::IGameConstructsRepository> gameConstructsRepository,
                         std::shared_ptr<core::ISoundDriver> soundDriver,
                         std::shared_ptr<core::IEventManager> eventManager,
                         std::shared_ptr<core::IPrefabConfigurationProvider> configProvider,
                         std::shared_ptr<core::IAddressedAnimationClipRepository> animationRepo,
                         std::shared_ptr<core::IPlayerInventoryRepository> inventoryRepository,
                         std::shared_ptr<core::IGestures> gestures, engine::Container& container,
                         engine::World& world);

    /// The leftovers removed, the canvases, the backdrop, the sky, the dialog host, the menu music
    /// and the game settings.
    void Initialize() override;
    /// Clips, asset groups, then the model and the lobby panel; one step per frame.
    engine::Task Load() override;
    [[nodiscard]] int Progress() const override { return 0; }
    [[nodiscard]] std::string LoadingContext() const override { return loadingContext_; }
    /// Nothing until loaded; then re-lays on a new canvas width and runs the idle actions.
    void Tick() override;

    /// The model's scale, place and layout for the screen's shape (the lobby's variant).
    void SetPlayerScale();

    [[nodiscard]] bool Loaded() const { return loaded_; }
    [[nodiscard]] engine::GameObject* Player() const { return modelPanel_.model.Get(); }
    [[nodiscard]] engine::GameObject* PlayerPlatform() const { return modelPanel_.platform.Get(); }
    [[nodiscard]] engine::Camera* ModelCamera() const { return modelPanel_.camera.Get(); }
    [[nodiscard]] engine::GameObject* ContentGroupPanel() const { return contentGroupPanel_.Get(); }

private:
    void LoadMenuItems();
    engine::GameObject& CreatePlayerPanel();
    /// "Test Match" in the lobby panel's "Actions" row: the scene's test controller starts the
    /// test level. Nothing without that row or controller.
    void AddTestMatchButton(engine::GameObject& lobby);

    std::vector<std::shared_ptr<core::INavigationCommand>> menuItems_;
    std::shared_ptr<core::IGuiStrategy> guiStrategy_;
    std::shared_ptr<core::IUiRepository> uiRepository_;
    std::shared_ptr<core::IGamePrefabRepository> prefabRepository_;
    std::shared_ptr<core::IGameConstructsRepository> gameConstructsRepository_;
    std::shared_ptr<core::ISoundDriver> soundDriver_;
    std::shared_ptr<core::IEventManager> eventManager_;
    std::shared_ptr<core::IPrefabConfigurationProvider> configProvider_;
    std::shared_ptr<core::IAddressedAnimationClipRepository> animationRepo_;
    std::shared_ptr<core::IPlayerInventoryRepository> inventoryRepository_;
    std::shared_ptr<core::IGestures> gestures_;
    engine::Container& container_;
    engine::World& world_;

    engine::Handle<engine::Canvas> canvas_;
    engine::Handle<engine::Canvas> backgroundCanvas_;
    PlayerModelPanel modelPanel_;
    engine::Handle<engine::GameObject> contentGroupPanel_;
    core::GameSettings gameSettings_;
    float lastScreenWidth_;
    double lastActionTime_ = 0;
    bool loaded_ = false;
    std::string loadingContext_;
};

}  // namespace tarnwell::screens
