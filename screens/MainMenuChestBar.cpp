/*
 * Turns the chest list into menu buttons. Both button builders read the list through one helper,
 * which swaps a failed read for placeholders, so a builder has only to choose between an inert
 * command and one that raises a ShowDialog event when it runs. That event names no receiver, so
 * the dialog host has to be in the scene by the time a button is pressed. No state is kept between
 * calls.
 */
#include "screens/MainMenuChestBar.h"

#include "core/commands/DelegateCommand.h"
#include "core/events/payloads/ChestContentPayload.h"
#include "engine/log/Log.h"
#include "screens/ScreenCanvas.h"

#include <algorithm>
#include <any>
#include <string>

namespace tarnwell::screens {
namespace {

constexpr int kThumbnailSize = 64;
// Sizes go to AddButtonTo height first and width second. Both are floats, so swapped arguments
// would still compile.
constexpr float kHeight = 100;
constexpr float kWidth = 150;
// The flat menu lists every slot, each larger.
constexpr float kSlotHeight = 150;
constexpr float kSlotWidth = 200;

// A snapshot that could not be made gives a null picture instead of an error, and the button is
// still built with it.
core::Picture Thumbnail(core::ISnapshotFactory& snapshots, const std::string& name) {
    auto sprite = snapshots.CreateSnapshot(name, kThumbnailSize, kThumbnailSize);
    return sprite ? std::make_shared<engine::Sprite>(std::move(*sprite)) : nullptr;
}

// The handler is empty, so running this command has no effect. The second to last argument is
// false here and true in OpenChest.
std::shared_ptr<core::ICommand> EmptySlot(core::ISnapshotFactory& snapshots) {
    return std::make_shared<core::DelegateCommand<std::any>>(
        "Empty Slot", [](std::any) {}, Thumbnail(snapshots, core::IChestRepository::kEmptyChest), "",
        engine::Handle<engine::GameObject>(), "", std::any(), false, false);
}

std::shared_ptr<core::ICommand> OpenChest(core::ISnapshotFactory& snapshots, const core::Chest& chest,
                                          std::string message,
                                          const std::shared_ptr<core::IEventManager>& eventManager) {
    // The command runs long after the caller's list is gone, so it shares ownership of its own
    // copy of the chest. The payload gets the same copy, not a second one.
    auto shown = std::make_shared<core::Chest>(chest);
    return std::make_shared<core::DelegateCommand<std::any>>(
        "Open Chest",
        [eventManager, shown](std::any) {
            eventManager->TriggerEvent(
                core::EventType::ShowDialog,
                std::make_shared<const core::ChestContentPayload>("Chest Open!", shown));
        },
        Thumbnail(snapshots, shown->ChestPrefabName()), "", engine::Handle<engine::GameObject>(),
        std::move(message), std::any(), true, false);
}

// The prefab name alone marks a placeholder; no other field of the chest is looked at.
bool IsPlaceholder(const core::Chest& chest) {
    return chest.ChestPrefabName() == core::IChestRepository::kEmptyChest;
}

std::vector<core::Chest> Listed(core::IChestRepository& chests) {
    auto list = chests.GetChestList(MainMenuChestBar::kListed);
    if (list)
        return list.Value();
    // The failure path returns kListed placeholders, so callers go on as if five empty slots had
    // been read and need no error handling of their own.
    engine::Log::Error("MainMenu: the chests could not be read: {0}", list.Error().message);
    return std::vector<core::Chest>(MainMenuChestBar::kListed, core::PlaceholderChest());
}

}  // namespace

engine::GameObject* MainMenuChestBar::AddChestButton(
    engine::GameObject& panel, core::IChestRepository& chests, core::ISnapshotFactory& snapshots,
    core::IGuiStrategy& guiStrategy, const std::shared_ptr<core::IEventManager>& eventManager) {
    const std::vector<core::Chest> listed = Listed(chests);
    // The first entry alone decides which button is shown, so the list has to hold at least one.
    if (IsPlaceholder(listed.front()))
        return guiStrategy.AddButtonTo(EmptySlot(snapshots), panel, core::UIButtonType::MainIconButton,
                                       kHeight, kWidth, false);
    // Placeholders are left out of the count: two chests followed by three placeholders give the
    // message "2".
    const auto owned = std::count_if(listed.begin(), listed.end(),
                                     [](const core::Chest& chest) { return !IsPlaceholder(chest); });
    return guiStrategy.AddButtonTo(OpenChest(snapshots, listed.front(), std::to_string(owned), eventManager),
                                   panel, core::UIButtonType::MainIconRichButton, kHeight, kWidth, true);
}

void MainMenuChestBar::AddChestSlots(engine::GameObject& panel, core::IChestRepository& chests,
                                     core::ISnapshotFactory& snapshots, core::IGuiStrategy& guiStrategy,
                                     const std::shared_ptr<core::IEventManager>& eventManager) {
    // The temporary list lives until the loop ends, and OpenChest copies each chest, so no command
    // refers back into it.
    for (const core::Chest& chest : Listed(chests)) {
        if (IsPlaceholder(chest))
            guiStrategy.AddButtonTo(EmptySlot(snapshots), panel, core::UIButtonType::MainIconButton,
                                    kSlotHeight, kSlotWidth, false);
        else
            guiStrategy.AddButtonTo(OpenChest(snapshots, chest, "", eventManager), panel,
                                    core::UIButtonType::MainIconRichButton, kSlotHeight, kSlotWidth, true);
    }
}

void MainMenuChestBar::EnsureDialogHost(engine::World& world, core::IGameConstructsRepository& constructs) {
    engine::Scene* scene = world.ActiveScene();
    if (scene == nullptr)
        return;
    // Only root objects are searched, and by prefix, so a host whose name carries a suffix still
    // counts and no second one is made.
    const auto roots = scene->RootObjects();
    const bool hosted = std::any_of(roots.begin(), roots.end(), [](const engine::GameObject* root) {
        return root->Name().starts_with("ModalDialogController");
    });
    if (hosted)
        return;
    // A failure costs only the dialogs: it is logged as a warning and the menu carries on.
    if (auto host = constructs.GetPrefabInstance(ScreenCanvas::kDialogHost); !host)
        engine::Log::Warning("MainMenu: no dialog host, so no chest dialogs: {0}", host.Error().message);
}

}  // namespace tarnwell::screens
