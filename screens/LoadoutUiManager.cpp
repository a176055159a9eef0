// The model stands in an interface panel on the interface layer, seen face on by the screen's
// model camera, which is drawn over the backdrop and under the buttons; its scale and place come
// from the game settings by the screen's shape. Each frame the camera frames the model and its
// pedestal in the middle of their panel, drawn back as far as it takes to hold them.

#include "screens/LoadoutUiManager.h"

#include "core/contracts/inventory/IInventory.h"
#include "core/events/payloads/UiElementEventPayload.h"
#include "core/game/HeadsUpComposers.h"
#include "core/prefabs/EntityComposers.h"
#include "core/prefabs/Layers.h"
#include "core/settings/GameSettingsLookup.h"
#include "engine/anim/Animator.h"
#include "engine/log/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "screens/ItemButtonLists.h"
#include "screens/MenuModel.h"
#include "screens/ScreenCanvas.h"

#include <algorithm>
#include <optional>

namespace tarnwell::screens {
namespace {

using core::PivotPresets;
using engine::TextAnchor;

constexpr const char* kMenuMusic = "ThemeTune.AudioClip";
constexpr const char* kModelCamera = "ModelUICamera.camera";
constexpr int kUiLayer = 5;
// Room left around the model and its pedestal in their panel.
constexpr float kModelMargin = 1.15f;

}  // namespace

LoadoutUiManager::LoadoutUiManager(std::vector<std::shared_ptr<core::INavigationCommand>> navigationCommands,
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
                                   engine::World& world)
    : menuItems_(std::move(navigationCommands)),
      guiStrategy_(std::move(guiStrategy)),
      uiRepository_(std::move(uiRepository)),
      prefabRepository_(std::move(prefabRepository)),
      gameConstructsRepository_(std::move(gameConstructsRepository)),
      soundDriver_(std::move(soundDriver)),
      eventManager_(std::move(eventManager)),
      configProvider_(std::move(configProvider)),
      animationRepo_(std::move(animationRepo)),
      inventoryItemFactory_(std::move(inventoryItemFactory)),
      inventoryRepository_(std::move(inventoryRepository)),
      userInterfaceStyleFacade_(std::move(userInterfaceStyleFacade)),
      snapshotFactory_(std::move(snapshotFactory)),
      gestures_(std::move(gestures)),
      container_(container),
      world_(world),
      lastScreenWidth_(static_cast<float>(ScreenCanvas::ScreenSize(world).x)) {}

void LoadoutUiManager::Initialize() {
    loadingContext_ = "Initializing UI";
    canvas_ = ScreenCanvas::Create(*uiRepository_);
    backgroundCanvas_ = ScreenCanvas::CreateBackground(*uiRepository_, *guiStrategy_, 9);
    uiRepository_->GetPrefabInstance(ScreenCanvas::kSkybox);
    if (auto host = gameConstructsRepository_->GetPrefabInstance(ScreenCanvas::kDialogHost); !host)
        engine::Log::Warning("Loadout: no dialog host, so no feedback dialogs: {0}", host.Error().message);
    soundDriver_->PlayAudioClip(kMenuMusic, false);
    if (const core::GameSettings* settings = core::FindGameSettings(*configProvider_))
        gameSettings_ = *settings;
    else
        engine::Log::Error("Loadout: the configuration Game has no game settings");
}

engine::Task LoadoutUiManager::Load() {
    loadingContext_ = "Loading animation clips";
    co_await animationRepo_->LoadAssetsAsync();
    loadingContext_ = "Loading assets";
    std::vector<std::string> groups;
    for (const char* group : {"PlayerUnitActor", "Platform", "Weapon", "Animator", "Avatar", "Visual"})
        groups.emplace_back(group);
    co_await prefabRepository_->LoadAssetsGroupsAsync(std::move(groups));
    loadingContext_ = "Building menu";
    LoadMenuItems();
    loaded_ = true;
    co_await engine::NextFrame();
}

void LoadoutUiManager::LoadMenuItems() {
    const auto save = inventoryRepository_->GetPlayerInventoryData();
    engine::GameObject& playerPanel = CreatePlayerPanel();
    const ItemButtonLists lists({inventoryRepository_, inventoryItemFactory_, eventManager_,
                                 userInterfaceStyleFacade_, snapshotFactory_, configProvider_, guiStrategy_});
    equipCommands_ = lists.EquipCommands(*save, player_);
    if (canvas_.Get() != nullptr) {
        const core::Commands bar(menuItems_.begin(), menuItems_.end());
        contentGroupPanel_ = &guiStrategy_->CreateGeneralGridMenuSceneUi(
            canvas_->Owner(), bar, equipCommands_, core::UIButtonType::ScaleableRichIconButton, 200, 200, 30,
            &playerPanel, 1, 10);
    }
    if (!save->Inventory || save->Inventory->Entries().empty()) {
        eventManager_->TriggerEvent(
            core::EventType::UiElementEffectAdded,
            std::make_shared<const core::UiElementEventPayload>("Store", nullptr, nullptr, nullptr));
        const core::InteractionFeedback feedback =
            userInterfaceStyleFacade_->GetInteractionFeedback(core::InteractionResult::EmptyInventory);
        eventManager_->TriggerEvent(
            core::EventType::ShowOverlayDialog,
            userInterfaceStyleFacade_->GetDefaultContentMessagePayload(feedback.Message(), feedback.Title()));
    }
}

engine::GameObject& LoadoutUiManager::CreatePlayerPanel() {
    engine::GameObject& panel = guiStrategy_->GetHorizontalPanel(
        TextAnchor::LowerCenter, true, PivotPresets::MiddleCenter, 30, 30, std::nullopt, false);
    panel.SetName("PlayerModelPanel");
    playerPanel_ = &panel;
    ScreenCanvas::LayoutOf(panel).flexibleHeight = 10;
    engine::GameObject& inner = guiStrategy_->GetHorizontalPanel(
        TextAnchor::LowerCenter, true, PivotPresets::BottomCenter, 30, 30, std::nullopt, false);
    inner.SetParent(&panel, false);

    const auto composers = container_.TryResolve<core::EntityComposers>();
    const auto save = inventoryRepository_->GetPlayerInventoryData();
    const std::string character = save->PlayerCharacterPrefabName.value_or("");
    engine::GameObject* model = prefabRepository_->GetPrefabInstance(character);
    if (model == nullptr) {
        engine::Log::Error("Loadout: no model of the character {0}", character);
        return panel;
    }
    if (composers != nullptr)
        core::EntityComposers::Apply(composers->AsAnimatedStaticUnitActor, *model, container_);
    core::WithInventoryUI(*model, container_, engine::RenderMode::WorldSpace);
    player_ = model;
    if (!gameSettings_.ModelPlatformPrefabName.empty()) {
        if (engine::GameObject* platform =
                prefabRepository_->GetPrefabInstance(gameSettings_.ModelPlatformPrefabName)) {
            if (composers != nullptr)
                core::EntityComposers::Apply(composers->As3DPlatform, *platform, container_);
            platform->SetParent(&inner, false);
            platform->SetLayerRecursively(kUiLayer);
            playerPlatform_ = platform;
        }
    }
    if (auto* inventory = model->GetComponent<core::IInventory>();
        inventory != nullptr && !inventory->InventorySlots().empty())
        inventory->ActiveSlotChange(inventory->InventorySlots().front());
    MenuModel::Wield(*model, false);
    if (auto* animator = model->GetComponent<engine::Animator>())
        animator->SetFloat("Direction", 1.0f);
    model->SetParent(&inner, false);
    model->SetLayerRecursively(kUiLayer);
    SetPlayerScale();
    engine::GameObject* camera = uiRepository_->GetPrefabInstance(kModelCamera);
    modelCamera_ = camera != nullptr ? camera->GetComponent<engine::Camera>() : nullptr;
    if (modelCamera_.Get() == nullptr)
        engine::Log::Error("Loadout: {0} has no camera, so the character is not seen", kModelCamera);
    FitModelCamera();
    return panel;
}

void LoadoutUiManager::FitModelCamera() {
    engine::Camera* camera = modelCamera_.Get();
    const auto* canvasRect =
        canvas_.Get() != nullptr ? canvas_->Owner().GetComponent<engine::RectTransform>() : nullptr;
    const auto* panelRect =
        playerPanel_.Get() != nullptr ? playerPanel_->GetComponent<engine::RectTransform>() : nullptr;
    if (camera == nullptr || canvasRect == nullptr || panelRect == nullptr ||
        canvasRect->GetRect().height <= 0)
        return;
    std::optional<engine::Bounds> shown;
    for (engine::GameObject* object : {player_.Get(), playerPlatform_.Get()}) {
        if (object == nullptr)
            continue;
        for (const engine::Renderer* renderer : object->GetComponentsInChildren<engine::Renderer>()) {
            const engine::Bounds b = renderer->WorldBounds();
            if (!shown)
                shown = b;
            shown->Encapsulate(b.Min());
            shown->Encapsulate(b.Max());
        }
    }
    const auto corners = panelRect->WorldCorners();
    const glm::vec2 panelMin(corners[0]), panelMax(corners[2]);
    const glm::vec2 panel = panelMax - panelMin;
    if (!shown || panel.x <= 0.0f || panel.y <= 0.0f)
        return;
    // The canvas stands at the origin a unit to a world unit, so a zoom of 1 shows everything
    // where the canvas has it. Drawn back just enough to hold the model and its pedestal, the
    // camera shows them in the middle of their panel.
    const glm::vec2 size(shown->Size());
    const float zoom = std::max({1.0f, kModelMargin * size.x / panel.x, kModelMargin * size.y / panel.y});
    const glm::vec2 at = glm::vec2(shown->center) - zoom * (panelMin + panelMax) * 0.5f;
    camera->SetOrthographicSize(zoom * canvasRect->GetRect().height * 0.5f);
    engine::Transform& transform = camera->GetTransform();
    transform.SetPosition({at.x, at.y, transform.Position().z});
}

void LoadoutUiManager::SetPlayerScale() {
    engine::GameObject* model = player_.Get();
    if (model == nullptr)
        return;
    const glm::ivec2 screen = ScreenCanvas::ScreenSize(world_);
    const auto height = static_cast<float>(screen.y);
    const auto width = static_cast<float>(screen.x);
    engine::Transform& transform = model->GetTransform();
    engine::GameObject* platform = playerPlatform_.Get();
    engine::GameObject* group = contentGroupPanel_.Get();
    const glm::vec3 platformRotation = gameSettings_.ModelPlatformRotation;
    auto placePlatform = [&](glm::vec3 scale, glm::vec3 position) {
        if (platform == nullptr)
            return;
        platform->GetTransform().SetLocalScale(scale);
        platform->GetTransform().SetLocalPosition(position);
        platform->GetTransform().SetLocalEulerAngles(platformRotation);
    };
    if (static_cast<double>(height / width) < 1.35 && height >= width) {
        transform.SetLocalScale(gameSettings_.ModelScale * 0.7f);
        transform.SetLocalPosition(gameSettings_.ModelWideScreenPosition);
        placePlatform(gameSettings_.ModelPlatformScale * 0.8f, gameSettings_.ModelPlatformPosition);
    } else if (width < height) {
        transform.SetLocalScale(gameSettings_.ModelScale);
        transform.SetLocalPosition(gameSettings_.ModelPosition);
        placePlatform(gameSettings_.ModelPlatformScale, gameSettings_.ModelPlatformPosition);
        if (group != nullptr)
            ScreenCanvas::SwapLayout<engine::HorizontalLayoutGroup, engine::VerticalLayoutGroup>(*group);
    } else {
        transform.SetLocalScale(gameSettings_.ModelWideScreenScale * 2.0f);
        transform.SetLocalPosition(gameSettings_.ModelWideScreenPosition);
        placePlatform(gameSettings_.ModelPlatformWideScreenScale * 2.0f,
                      gameSettings_.ModelPlatformWideScreenPosition);
        if (group != nullptr)
            ScreenCanvas::SwapLayout<engine::VerticalLayoutGroup, engine::HorizontalLayoutGroup>(*group);
    }
    model->SetLayerRecursively(kUiLayer);
    transform.SetLocalEulerAngles(gameSettings_.ModelRotation);
}

bool LoadoutUiManager::OrientationChanged() const {
    return canvas_.Get() != nullptr && ScreenCanvas::WidthOf(canvas_.Get()) != lastScreenWidth_;
}

void LoadoutUiManager::Tick() {
    if (!loaded_)
        return;
    if (OrientationChanged()) {
        SetPlayerScale();
        lastScreenWidth_ = ScreenCanvas::WidthOf(canvas_.Get());
    }
    FitModelCamera();
    if (player_.Get() == nullptr)
        return;
    const double now = world_.GetClock().Time();
    IdleAction(MenuModel::DrawWait(kGestureDelay, now), now);
}

void LoadoutUiManager::IdleAction(int r, double now) {
    if (engine::GameObject* model = player_.Get())
        MenuModel::IdleAction(*model, kGestureDelay, r, now, lastActionTime_, *configProvider_, *gestures_);
}

}  // namespace tarnwell::screens
