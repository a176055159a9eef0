/*
 * Splits the work between a synchronous step and a coroutine: Initialize sets up the scene
 * objects, and Load then fills them over several frames, with LoadingContext as the text to show
 * meanwhile. The canvases belong to the world and are held here through handles, while the
 * purchase commands are kept in the manager itself. The accessors only read this state, so they
 * can be called at any time, but what they return depends on how far loading has come.
 */
#pragma once
// The loader of "Store": the navigation bar, the money panel and one purchase button per article
// of the store. In "MainMenu" it runs too, but only its initialise step: that step gives the menu
// its dialog host (which shows the chest dialogs), a sky and two empty canvases.

#include "core/config/IPrefabConfigurationProvider.h"
#include "core/contracts/feedback/ISoundDriver.h"
#include "core/contracts/inventory/IInventoryItemFactory.h"
#include "core/contracts/inventory/IPlayerInventoryRepository.h"
#include "core/contracts/progress/IStoreManager.h"
#include "core/contracts/ui/IGuiStrategy.h"
#include "core/contracts/ui/ISnapshotFactory.h"
#include "core/contracts/ui/IUiRepository.h"
#include "core/contracts/ui/IUserInterfaceStyleFacade.h"
#include "core/events/IEventManager.h"
#include "core/game/IGameConstructsRepository.h"
#include "core/game/IStoreUiManager.h"
#include "core/prefabs/IGamePrefabRepository.h"
#include "core/scene/INavigationCommand.h"
#include "engine/di/Hooks.h"
#include "engine/di/Inject.h"
#include "engine/scene/Handle.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"

#include <memory>
#include <string>
#include <vector>

namespace tarnwell::screens {

// The container builds it from the Inject list. The loader interface, the initialise hook and the
// tick hook are separate bases, so a scene can use one without the others.
class StoreUiManager final : public core::IStoreUiManager,
                             public engine::IInitializable,
                             public engine::ITickable {
public:
    using Inject = engine::Deps<engine::All<core::INavigationCommand>, core::IGuiStrategy,
                                core::IUiRepository, core::IGamePrefabRepository,
                                core::IGameConstructsRepository, core::ISoundDriver, core::IEventManager,
                                core::IStoreManager, core::ISnapshotFactory, core::IInventoryItemFactory,
                                core::IPlayerInventoryRepository, core::IUserInterfaceStyleFacade,
                                core::IPrefabConfigurationProvider, engine::Borrowed<engine::World>>;

    // The parameters follow the Inject list one for one: the All entry arrives as the vector, the
    // Borrowed world as a plain reference, the rest as shared pointers. A new dependency has to go
    // in at the same position in both places.
    StoreUiManager(std::vector<std::shared_ptr<core::INavigationCommand>> navigationCommands,
                   std::shared_ptr<core::IGuiStrategy> guiStrategy,
                   std::shared_ptr<core::IUiRepository> uiRepository,
                   std::shared_ptr<core::IGamePrefabRepository> prefabRepository,
                   std::shared_ptr<core::IGameConstructsRepository> gameConstructRepository,
                   std::shared_ptr<core::ISoundDriver> soundDriver,
                   std::shared_ptr<core::IEventManager> eventManager,
                   std::shared_ptr<core::IStoreManager> storeManager,
                   std::shared_ptr<core::ISnapshotFactory> snapshotFactory,
                   std::shared_ptr<core::IInventoryItemFactory> inventoryItemFactory,
                   std::shared_ptr<core::IPlayerInventoryRepository> inventoryRepository,
                   std::shared_ptr<core::IUserInterfaceStyleFacade> userInterfaceStyleFacade,
                   std::shared_ptr<core::IPrefabConfigurationProvider> configProvider, engine::World& world);

    /// The leftovers of canvases, skies, constructs and clips removed; the canvas, the background
    /// canvas, the sky, the dialog host and the menu music.
    void Initialize() override;
    /// The backdrop, the save, one purchase command per article (a frame each), then the grid.
    engine::Task Load() override;
    // Constant, so a caller cannot tell from it how far the load is; the text of LoadingContext
    // and the flag of Loaded carry that.
    [[nodiscard]] int Progress() const override { return 0; }
    // Returned by value, so a caller may keep the text while Load goes on changing the member.
    [[nodiscard]] std::string LoadingContext() const override { return loadingContext_; }
    void Tick() override {}

    // False from construction on.
    [[nodiscard]] bool Loaded() const { return loaded_; }
    // Read through the handle at each call and null while there is no canvas, so callers must
    // check it and should ask again instead of storing the pointer.
    [[nodiscard]] engine::Canvas* Canvas() const { return canvas_.Get(); }
    [[nodiscard]] engine::Canvas* BackgroundCanvas() const { return backgroundCanvas_.Get(); }
    // A reference to the member, not a copy: it is valid only as long as the manager lives.
    [[nodiscard]] const core::Commands& PurchaseCommands() const { return purchaseCommands_; }

private:
    // A task of its own, so that it can suspend between frames while Load awaits it.
    engine::Task LoadMenuItems();
    engine::GameObject& CreateMoneyPanel();

    std::vector<std::shared_ptr<core::INavigationCommand>> menuItems_;
    std::shared_ptr<core::IGuiStrategy> guiStrategy_;
    std::shared_ptr<core::IUiRepository> uiRepository_;
    std::shared_ptr<core::IGamePrefabRepository> prefabRepository_;
    std::shared_ptr<core::IGameConstructsRepository> gameConstructRepository_;
    std::shared_ptr<core::ISoundDriver> soundDriver_;
    std::shared_ptr<core::IEventManager> eventManager_;
    std::shared_ptr<core::IStoreManager> storeManager_;
    std::shared_ptr<core::ISnapshotFactory> snapshotFactory_;
    std::shared_ptr<core::IInventoryItemFactory> inventoryItemFactory_;
    std::shared_ptr<core::IPlayerInventoryRepository> inventoryRepository_;
    std::shared_ptr<core::IUserInterfaceStyleFacade> userInterfaceStyleFacade_;
    std::shared_ptr<core::IPrefabConfigurationProvider> configProvider_;
    // Borrowed, not owned: the world must outlive the manager.
    engine::World& world_;

    // Handles do not own the canvases, so destroying the manager does not by itself remove them
    // from the scene.
    engine::Handle<engine::Canvas> canvas_;
    engine::Handle<engine::Canvas> backgroundCanvas_;
    // Kept as a member because the list has to survive the frames between the steps of the load.
    core::Commands purchaseCommands_;
    bool loaded_ = false;
    std::string loadingContext_;
};

}  // namespace tarnwell::screens
