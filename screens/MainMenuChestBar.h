#pragma once
// The chest end of the main menu's bottom bar: one button for the first owned chest, which asks
// the scene's dialog host for the chest opening dialog, or a disabled empty slot (the flat menu
// shows a button for each of the five slots). The bar is
// built once per load of the menu; a chest opened or won shows at the next load.

#include "core/contracts/progress/IChestRepository.h"
#include "core/contracts/ui/IGuiStrategy.h"
#include "core/contracts/ui/ISnapshotFactory.h"
#include "core/events/IEventManager.h"
#include "core/game/IGameConstructsRepository.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace tarnwell::screens {

struct MainMenuChestBar {
    /// How many chests the bar lists.
    static constexpr std::size_t kListed = 5;

    /// Appends the chest button to `panel`: "Open Chest" with the owned count as its message, or
    /// "Empty Slot". An unreadable chest file shows the empty slot after an error line.
    static engine::GameObject* AddChestButton(engine::GameObject& panel, core::IChestRepository& chests,
                                              core::ISnapshotFactory& snapshots,
                                              core::IGuiStrategy& guiStrategy,
                                              const std::shared_ptr<core::IEventManager>& eventManager);
    /// Appends one button per listed slot to `panel`, in order: "Open Chest" for its own chest, or
    /// a disabled "Empty Slot". An unreadable chest folder shows five empty slots after an error line.
    static void AddChestSlots(engine::GameObject& panel, core::IChestRepository& chests,
                              core::ISnapshotFactory& snapshots, core::IGuiStrategy& guiStrategy,
                              const std::shared_ptr<core::IEventManager>& eventManager);
    /// Makes the scene's dialog host when the scene has none yet, so that the chest dialogs show.
    static void EnsureDialogHost(engine::World& world, core::IGameConstructsRepository& constructs);
};

}  // namespace tarnwell::screens
