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
constexpr float kHeight = 100;
constexpr float kWidth = 150;

core::Picture Thumbnail(core::ISnapshotFactory& snapshots, const std::string& name) {
    auto sprite = snapshots.CreateSnapshot(name, kThumbnailSize, kThumbnailSize);
    return sprite ? std::make_shared<engine::Sprite>(std::move(*sprite)) : nullptr;
}

}  // namespace

engine::GameObject* MainMenuChestBar::AddChestButton(
    engine::GameObject& panel, core::IChestRepository& chests, core::ISnapshotFactory& snapshots,
    core::IGuiStrategy& guiStrategy, const std::shared_ptr<core::IEventManager>& eventManager) {
    auto list = chests.GetChestList(kListed);
    if (!list)
        engine::Log::Error("MainMenu: the chests could not be read: {0}", list.Error().message);
    const std::vector<core::Chest> listed =
        list ? list.Value() : std::vector<core::Chest>(1, core::PlaceholderChest());
    auto shown = std::make_shared<core::Chest>(listed.front());
    if (shown->ChestPrefabName() == core::IChestRepository::kEmptyChest) {
        auto empty = std::make_shared<core::DelegateCommand<std::any>>(
            "Empty Slot", [](std::any) {}, Thumbnail(snapshots, shown->ChestPrefabName()), "",
            engine::Handle<engine::GameObject>(), "", std::any(), false, false);
        return guiStrategy.AddButtonTo(empty, panel, core::UIButtonType::MainIconButton, kHeight, kWidth,
                                       false);
    }
    const auto owned = std::count_if(listed.begin(), listed.end(), [](const core::Chest& chest) {
        return chest.ChestPrefabName() != core::IChestRepository::kEmptyChest;
    });
    auto open = std::make_shared<core::DelegateCommand<std::any>>(
        "Open Chest",
        [eventManager, shown](std::any) {
            eventManager->TriggerEvent(
                core::EventType::ShowDialog,
                std::make_shared<const core::ChestContentPayload>("Chest Open!", shown));
        },
        Thumbnail(snapshots, shown->ChestPrefabName()), "", engine::Handle<engine::GameObject>(),
        std::to_string(owned), std::any(), true, false);
    return guiStrategy.AddButtonTo(open, panel, core::UIButtonType::MainIconRichButton, kHeight, kWidth,
                                   true);
}

void MainMenuChestBar::EnsureDialogHost(engine::World& world, core::IGameConstructsRepository& constructs) {
    engine::Scene* scene = world.ActiveScene();
    if (scene == nullptr)
        return;
    const auto roots = scene->RootObjects();
    const bool hosted = std::any_of(roots.begin(), roots.end(), [](const engine::GameObject* root) {
        return root->Name().starts_with("ModalDialogController");
    });
    if (hosted)
        return;
    if (auto host = constructs.GetPrefabInstance(ScreenCanvas::kDialogHost); !host)
        engine::Log::Warning("MainMenu: no dialog host, so no chest dialogs: {0}", host.Error().message);
}

}  // namespace tarnwell::screens
