#include "screens/PlayerModelPanel.h"

#include "core/contracts/inventory/IInventory.h"
#include "core/game/HeadsUpComposers.h"
#include "core/prefabs/EntityComposers.h"
#include "engine/anim/Animator.h"
#include "engine/log/Log.h"
#include "screens/MenuModel.h"
#include "screens/PlayerScale.h"
#include "screens/ScreenCanvas.h"

namespace tarnwell::screens {

PlayerModelPanel PlayerModelPanel::Create(const char* screen, const Options& options,
                                          core::IGuiStrategy& guiStrategy, core::IUiRepository& uiRepository,
                                          core::IGamePrefabRepository& prefabRepository,
                                          core::IPlayerInventoryRepository& inventoryRepository,
                                          const core::GameSettings& settings, engine::Container& container) {
    using core::PivotPresets;
    using engine::TextAnchor;
    PlayerModelPanel built;
    engine::GameObject& panel = guiStrategy.GetHorizontalPanel(
        TextAnchor::LowerCenter, true, PivotPresets::MiddleCenter, 30, 30, std::nullopt, false);
    panel.SetName("PlayerModelPanel");
    built.panel = &panel;
    engine::LayoutElement& layout = ScreenCanvas::LayoutOf(panel);
    layout.flexibleHeight = 10;
    if (options.preferredHeight)
        layout.preferredHeight = *options.preferredHeight;
    engine::GameObject& holder = guiStrategy.GetHorizontalPanel(
        TextAnchor::LowerCenter, true, PivotPresets::BottomCenter, 30, 30, std::nullopt, false);
    holder.SetParent(&panel, false);

    const auto composers = container.TryResolve<core::EntityComposers>();
    const auto save = inventoryRepository.GetPlayerInventoryData();
    const std::string character = save != nullptr ? save->PlayerCharacterPrefabName.value_or("") : "";
    engine::GameObject* model = prefabRepository.GetPrefabInstance(character);
    if (model == nullptr) {
        engine::Log::Error("{0}: no model of the character {1}", screen, character);
        return built;
    }
    if (composers != nullptr)
        core::EntityComposers::Apply(composers->AsAnimatedStaticUnitActor, *model, container);
    if (options.withInventoryUi)
        core::WithInventoryUI(*model, container, engine::RenderMode::WorldSpace);
    built.model = model;
    if (!settings.ModelPlatformPrefabName.empty()) {
        if (engine::GameObject* platform =
                prefabRepository.GetPrefabInstance(settings.ModelPlatformPrefabName)) {
            if (composers != nullptr)
                core::EntityComposers::Apply(composers->As3DPlatform, *platform, container);
            platform->SetParent(&holder, false);
            platform->SetLayerRecursively(PlayerScale::kUiLayer);
            built.platform = platform;
        }
    }
    if (auto* inventory = model->GetComponent<core::IInventory>();
        inventory != nullptr && !inventory->InventorySlots().empty())
        inventory->ActiveSlotChange(inventory->InventorySlots().front());
    MenuModel::Wield(*model, false);
    if (auto* animator = model->GetComponent<engine::Animator>())
        animator->SetFloat("Direction", 1.0f);
    model->SetParent(&holder, false);
    model->SetLayerRecursively(PlayerScale::kUiLayer);
    built.camera = ui::ModelPanelCamera::Create(screen, uiRepository);
    return built;
}

}  // namespace tarnwell::screens
