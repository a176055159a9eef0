// The menu is built in the order the player sees it settle: canvases and music at once, then one
// loading step per frame, and the model, pedestal and camera before the bottom bar. The menu
// camera replaces the interface camera, so every canvas of the menu is drawn by it.

#include "screens/ThreeDimentionalMainMenu.h"

#include "core/commands/DelegateCommand.h"
#include "core/contracts/actors/ICamera.h"
#include "core/contracts/inventory/IInventory.h"
#include "core/contracts/inventory/IInventoryGameObject.h"
#include "core/contracts/progress/IStoreManager.h"
#include "core/contracts/ui/PanelRectExtensions.h"
#include "core/prefabs/EntityComposers.h"
#include "core/prefabs/Layers.h"
#include "core/scene/NavigationCommand.h"
#include "engine/anim/Animator.h"
#include "engine/log/Log.h"
#include "engine/render/Camera.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "screens/MainMenuChestBar.h"
#include "screens/MainMenuPanels.h"
#include "screens/MenuModel.h"
#include "screens/ModelScreen.h"
#include "screens/RewardsCanvas.h"
#include "screens/ScreenCanvas.h"

#include <array>
#include <cassert>
#include <cmath>
#include <utility>

namespace tarnwell::screens {
namespace {

using core::PivotPresets;
using core::UIButtonType;
using engine::TextAnchor;

constexpr float kMenuNavigationDelay = 0.3f;
// These names are lookup keys, so their spelling counts, "Enviroment" included; correcting one
// here alone would ask for a different group.
constexpr std::array kAssetGroups{"Platform", "Weapon", "Visual", "Chest", "Camera", "Enviroment"};

// Turns a callable into a command that a button can hold. The payload is an empty std::any, which
// the callers' lambdas ignore.
std::shared_ptr<core::ICommand> Delegate(std::string verb, std::function<void(std::any)> action,
                                         core::Picture picture) {
    return std::make_shared<core::DelegateCommand<std::any>>(
        std::move(verb), std::move(action), std::move(picture), "", nullptr, "", std::any(), true, false);
}

// Switches the object that owns the canvas, not the canvas component. Null is accepted so that a
// change of view still works when one of the canvases was not made.
void Show(engine::Canvas* canvas, bool shown) {
    if (canvas != nullptr)
        canvas->Owner().SetActive(shown);
}

}  // namespace

// Members are initialised in the order the header declares them, and storeCanvases_ relies on it:
// it reads the inventory, event, configuration and GUI members, because the parameters of those
// names have already been moved from. It must stay declared after them. The width starts at the
// current screen size, so that the first tick has a real value to compare with.
ThreeDimentionalMainMenu::ThreeDimentionalMainMenu(
    std::vector<std::shared_ptr<core::INavigationCommand>> navigationCommands,
    std::shared_ptr<core::IGuiStrategy> guiStrategy, std::shared_ptr<core::IUiRepository> uiRepository,
    std::shared_ptr<core::IGamePrefabRepository> prefabRepository,
    std::shared_ptr<core::ISoundDriver> soundDriver, std::shared_ptr<core::IEventManager> eventManager,
    std::shared_ptr<core::IAddressedAnimationClipRepository> animationRepo,
    std::shared_ptr<core::IPrefabConfigurationProvider> configProvider,
    std::shared_ptr<core::IPlayerInventoryRepository> inventoryRepository,
    std::shared_ptr<core::ISpriteRepository> spriteRepository,
    std::shared_ptr<core::ISceneManager> sceneManager,
    std::shared_ptr<core::IPlayerStatisticsRepository> statisticsRepository,
    std::shared_ptr<core::IGestures> gestures, engine::Container& container, engine::World& world)
    : menuItems_(std::move(navigationCommands)),
      guiStrategy_(std::move(guiStrategy)),
      uiRepository_(std::move(uiRepository)),
      prefabRepository_(std::move(prefabRepository)),
      soundDriver_(std::move(soundDriver)),
      eventManager_(std::move(eventManager)),
      animationRepo_(std::move(animationRepo)),
      configProvider_(std::move(configProvider)),
      inventoryRepository_(std::move(inventoryRepository)),
      spriteRepository_(std::move(spriteRepository)),
      sceneManager_(std::move(sceneManager)),
      statisticsRepository_(std::move(statisticsRepository)),
      gestures_(std::move(gestures)),
      container_(container),
      world_(world),
      storeCanvases_(std::make_unique<MainMenuStoreCanvases>(
          ItemButtonServices{inventoryRepository_, container.Resolve<core::IInventoryItemFactory>(),
                             eventManager_, container.Resolve<core::IUserInterfaceStyleFacade>(),
                             container.Resolve<core::ISnapshotFactory>(), configProvider_, guiStrategy_},
          container.Resolve<core::IStoreManager>())),
      lastScreenWidth_(static_cast<float>(ScreenCanvas::ScreenSize(world).x)) {}

// Records the progress text before the canvas is made, so the text names the step that is running.
// The callers store the pointer in handles and test it later.
engine::Canvas* ThreeDimentionalMainMenu::CreateCanvas(const char* context, const char* name) {
    loadingContext_ = context;
    return ScreenCanvas::Create(*uiRepository_, name);
}

void ThreeDimentionalMainMenu::Initialize() {
    // A second call would sweep the scene again and make a second set of canvases.
    if (initialised_)
        return;
    // The sweep has to come first: after the next lines it would meet this menu's own canvases and
    // sky.
    ScreenCanvas::DestroyLeftovers(world_, {".uicanvas", ".skybox", ".audioclip"});
    canvas_ = CreateCanvas("Initialising UI", "MainMenuCanvas");
    loadoutCanvas_ = CreateCanvas("Initialising Loadout UI", "Loadout");
    storeCanvas_ = CreateCanvas("Initialising Store UI", "Store");
    uiRepository_->GetPrefabInstance(ScreenCanvas::kSkybox);
    soundDriver_->PlayAudioClip(kMenuMusic, false);
    // The settings must be read before Load, which passes them to the asset step and picks the
    // rich or the simple menu by them.
    ModelScreen::ReadSettings("MainMenu", *configProvider_, gameSettings_);
    MainMenuPanels::AnnounceBalances(*inventoryRepository_, *statisticsRepository_);
    // Set last, so if a step above throws, the flag stays false and a later call runs the whole
    // sequence again.
    initialised_ = true;
}

// Assets come before the menu items because the character, pedestal and camera are taken from the
// prefab repository while the menu is built. The last wait comes after loaded_ is set, so Tick can
// already be at work before this task ends.
engine::Task ThreeDimentionalMainMenu::Load() {
    co_await ModelScreen::LoadMenuAssets(*animationRepo_, *prefabRepository_, kAssetGroups, gameSettings_,
                                         loadingContext_);
    co_await LoadMenuItems();
    co_await engine::NextFrame();
}

// Fills the canvases that Initialize made. Without a main canvas it ends quietly: loaded_ stays
// false and Tick does nothing, although Load itself still completes.
engine::Task ThreeDimentionalMainMenu::LoadMenuItems() {
    if (canvas_.Get() == nullptr)
        co_return;
    engine::GameObject& mainPanel = guiStrategy_->GetVerticalPanel(
        TextAnchor::MiddleCenter, PivotPresets::MiddleCenter, 30, 9, std::nullopt, true);
    mainPanel.SetParent(&canvas_->Owner(), false);
    mainPanel.SetName("Main Panel");

    // The order of these calls is the order of the children in the vertical panel: money, then the
    // middle part, then the chest bar.
    CreateMoneyPanel(mainPanel);
    // Only the rich menu makes the character, pedestal, backdrop and menu camera. In the simple
    // menu those handles stay empty, and MainCamera falls back to the interface camera.
    if (gameSettings_.IsRichMenu)
        CreatePlayerPanel(mainPanel);
    else
        CreateSimpleMenuPanel(mainPanel);
    CreateChestBottomPanel(mainPanel);
    // TryResolve, because a scene may have no constructs repository; the menu is then built
    // without the dialog host.
    if (auto constructs = container_.TryResolve<core::IGameConstructsRepository>())
        MainMenuChestBar::EnsureDialogHost(world_, *constructs);
    // Comes after the player panel, since the rebuild hands over the panel and the character made
    // there. In the simple menu both are empty.
    if (loadoutCanvas_.Get() != nullptr) {
        RebuildLoadout();
        co_await engine::NextFrame();
    }
    // The callback lets the store builder write its own progress text into loadingContext_ while
    // this task waits for it. It holds a plain this, so the menu must live until the builder is
    // done.
    if (storeCanvas_.Get() != nullptr)
        co_await storeCanvases_->CreateStoreCanvas(
            *storeCanvas_, storePlayerPanel_.Get(), GetBackCommand(),
            [this](std::string text) { loadingContext_ = std::move(text); });

    // Asked for only now, because CreateMenuCamera may have replaced and destroyed the interface
    // camera. The main canvas is in the list again for the simple menu, where CreateMenuCamera
    // does not run.
    engine::Camera* camera = MainCamera();
    for (engine::Canvas* canvas : {canvas_.Get(), loadoutCanvas_.Get(), storeCanvas_.Get()}) {
        if (canvas != nullptr)
            canvas->SetWorldCamera(camera);
    }
    // Made last because it takes the final camera at creation and is not in the loop above.
    rewardsCanvas_ = std::make_shared<RewardsCanvas>(container_);
    rewardsCanvas_->CreateRewardsCanvas(camera);
    // Opens the gate for Tick, which must not run on a half-built menu.
    loaded_ = true;
    co_return;
}

void ThreeDimentionalMainMenu::CreateMoneyPanel(engine::GameObject& mainPanel) {
    MainMenuPanels::AddMoneyPanel(mainPanel, 50, *guiStrategy_, *spriteRepository_, sceneManager_,
                                  eventManager_);
}

void ThreeDimentionalMainMenu::CreateSimpleMenuPanel(engine::GameObject& mainPanel) {
    MainMenuPanels::AddSimpleMenuPanel(mainPanel, *guiStrategy_, menuItems_);
}

// Builds the middle of the rich menu in a fixed order: panels, character, pedestal, camera,
// backdrop. The camera step reads player_, so the character has to exist by then.
void ThreeDimentionalMainMenu::CreatePlayerPanel(engine::GameObject& mainPanel) {
    // Both player panels come from here, so that they have the same layout. Neither has a parent
    // yet.
    auto playerPanel = [this] {
        return &guiStrategy_->GetHorizontalPanel(TextAnchor::LowerCenter, true, PivotPresets::MiddleCenter,
                                                 30, 30, std::nullopt, false);
    };
    engine::GameObject* loadoutPanel = playerPanel();
    loadoutPanel->SetParent(&mainPanel, false);
    loadoutPanel->SetName("LoadoutPlayerPanel");
    loadoutPlayerPanel_ = loadoutPanel;
    // Left without a parent on purpose: LoadMenuItems passes it to the store canvas builder, while
    // the loadout panel sits in the main panel from the start.
    engine::GameObject* storePanel = playerPanel();
    storePanel->SetName("StorePlayerPanel");
    storePlayerPanel_ = storePanel;
    engine::LayoutElement& layout = ScreenCanvas::LayoutOf(*loadoutPanel);
    layout.flexibleHeight = 10;
    layout.preferredHeight = 500;
    guiStrategy_
        ->GetHorizontalPanel(TextAnchor::LowerCenter, true, PivotPresets::BottomCenter, 30, 30, std::nullopt,
                             false)
        .SetParent(loadoutPanel, false);

    // May leave the handle empty, which is why each later use of the character tests it first.
    player_ = MenuModel::MakeCharacter(*prefabRepository_, MenuModel::CharacterOf(*inventoryRepository_),
                                       container_);
    playerPlatform_ = MenuModel::MakePedestal(*prefabRepository_, gameSettings_, container_);
    if (engine::GameObject* model = player_.Get())
        MenuModel::Present(*model);
    // Without a character the wheel below is not even asked for, so no error is logged in that
    // case: the request is the second half of the condition.
    CreateMenuCamera();
    // Around the model, shown while the loadout view is: made after the menu camera, which it
    // faces and which draws it.
    if (player_.Get() != nullptr && uiRepository_->GetPrefabInstance(kLoadoutWheel) == nullptr)
        engine::Log::Error("MainMenu: no {0}, so the loadout view has no wheel", kLoadoutWheel);
    // Wanted for its place in the scene only, so the returned instance is dropped. It is made with
    // or without a character.
    prefabRepository_->GetPrefabInstance(kBackdrop);
}

// Puts the menu camera in the place of the interface camera.
void ThreeDimentionalMainMenu::CreateMenuCamera() {
    engine::GameObject* object = prefabRepository_->GetGameObject(kMenuCamera);
    auto* camera = object != nullptr ? object->GetComponent<engine::Camera>() : nullptr;
    // Leaves before the interface camera is touched, so after a failure the menu still has that
    // one to be drawn by.
    if (camera == nullptr) {
        engine::Log::Error("MainMenu: {0} has no camera", kMenuCamera);
        return;
    }
    engine::Camera* uiCamera = uiRepository_->GetUiCamera();
    object->SetTag(std::string(core::LayerAndTagsConstants::TagCameraMain));
    // The second test matters if the repository already returns the menu camera: without it the
    // camera just tagged would be destroyed. The old camera loses its tag and is switched off
    // before the destroy, so that from here on there is no second active camera with the main tag.
    if (uiCamera != nullptr && uiCamera != camera) {
        uiCamera->Owner().SetTag("Untagged");
        uiCamera->Owner().SetActive(false);
        world_.Destroy(uiCamera->Owner());
    }
    // From now on MainCamera answers with this one and no longer asks the repository, whose camera
    // may be gone.
    menuCamera_ = camera;
    // The rig is optional and needs a character to follow; without either, the camera stays as its
    // prefab placed it.
    if (auto* rig = object->GetComponent<core::ICamera>(); rig != nullptr && player_.Get() != nullptr)
        rig->Init(*player_.Get(), *camera);
    if (canvas_.Get() != nullptr)
        canvas_->SetWorldCamera(camera);
}

// Runs for the rich and the simple menu alike, so the bottom bar is there in both.
void ThreeDimentionalMainMenu::CreateChestBottomPanel(engine::GameObject& mainPanel) {
    engine::GameObject& panel = guiStrategy_->GetHorizontalPanel(
        TextAnchor::LowerCenter, false, PivotPresets::BottomCenter, 30, 30, 15, false);
    panel.SetParent(&mainPanel, false);
    // Anchor and pivot both refer to the bottom edge; the bar stretches along it with no offset.
    if (auto* rect = panel.GetComponent<engine::RectTransform>()) {
        core::PanelRectExtensions::SetAnchor(*rect, core::AnchorPresets::BottomStretch, 0, 0);
        core::PanelRectExtensions::SetPivot(*rect, PivotPresets::BottomCenter);
    }
    panel.SetName("ChestPanel");
    // A weight of 1 against the 10 of LoadoutPlayerPanel, so the bar claims far less of the spare
    // height than the character's panel.
    ScreenCanvas::LayoutOf(panel).flexibleHeight = 1;
    // The chest button, then the in-scene "Loadout" and "Shop" views, then the scene's other
    // navigations.
    MainMenuChestBar::AddChestButton(panel, *container_.Resolve<core::IChestRepository>(),
                                     *container_.Resolve<core::ISnapshotFactory>(), *guiStrategy_,
                                     eventManager_);
    // This button and the next switch views inside the scene instead of navigating. Their lambdas
    // hold a plain this, so the buttons must not be pressed after the menu is gone.
    guiStrategy_->AddButtonTo(Delegate(
                                  "Loadout", [this](std::any) { ShowLoadoutView(); },
                                  spriteRepository_->GetImage("Loadout.Sprite")),
                              panel, UIButtonType::MainIconRichButton, 100, 150, false);
    guiStrategy_->AddButtonTo(
        Delegate(
            "Shop", [this](std::any) { ShowStoreView(); }, spriteRepository_->GetImage("Shop.Sprite")),
        panel, UIButtonType::MainIconRichButton, 100, 150, false);
    // The skipped verbs already have their button above, "Store" being covered by "Shop"; without
    // the test the bar would show them twice. The comparison is exact, so a verb "shop" would not
    // be skipped.
    for (const auto& command : menuItems_) {
        const std::string verb = command->Verb();
        if (verb == "Loadout" || verb == "Shop" || verb == "Store")
            continue;
        // The sprite name is built from the verb: a command with the verb "Settings" asks for
        // "Settings.Sprite". The image is set on the shared command itself, so other holders of
        // that command see it too, and it is set before the button is made.
        command->SetImage(spriteRepository_->GetImage(verb + ".Sprite"));
        guiStrategy_->AddButtonTo(command, panel, UIButtonType::MainIconRichButton, 100, 150, false);
    }
}

// Looked up at each use instead of being stored by callers, because the answer changes once the
// menu camera exists. It can still be null, so callers have to allow for that.
engine::Camera* ThreeDimentionalMainMenu::MainCamera() const {
    if (menuCamera_.Get() != nullptr)
        return menuCamera_.Get();
    return uiRepository_->GetUiCamera();
}

// Views change by trigger; the bool form is for states that stay on or off.
void ThreeDimentionalMainMenu::SetupCameraAnimation(const std::string& trigger, std::optional<bool> value) {
    engine::Camera* camera = MainCamera();
    auto* animator = camera != nullptr ? camera->Owner().GetComponent<engine::Animator>() : nullptr;
    if (animator == nullptr)
        return;
    // Tests whether a value was given, not whether it is true: ("Store", false) sets the bool
    // "Store" to false, while ("Store") alone fires the trigger.
    if (value)
        animator->SetBool(trigger, *value);
    else
        animator->SetTrigger(trigger);
}

// Behind "Back" of both views. It does not know which one was open, so it hides both canvases. The
// loadout is hidden before its rebuild, so the change is not seen, and it is rebuilt after a visit
// to the store too, where the save may have changed.
void ThreeDimentionalMainMenu::ShowMainView() {
    SetupCameraAnimation("MainMenu");
    Show(loadoutCanvas_.Get(), false);
    RebuildLoadout();
    Show(storeCanvas_.Get(), false);
    Show(canvas_.Get(), true);
    Show(rewardsCanvas_ != nullptr ? rewardsCanvas_->Canvas() : nullptr, true);
}

// Hides only the main and rewards canvases, not the store's. It therefore counts on being called
// from the main view, where ShowMainView has already hidden the store.
void ThreeDimentionalMainMenu::ShowLoadoutView() {
    SetupCameraAnimation("Loadout");
    Show(loadoutCanvas_.Get(), true);
    Show(canvas_.Get(), false);
    Show(rewardsCanvas_ != nullptr ? rewardsCanvas_->Canvas() : nullptr, false);
}

// The mirror image of ShowLoadoutView: the loadout canvas is not touched, so this too has to start
// from the main view.
void ThreeDimentionalMainMenu::ShowStoreView() {
    SetupCameraAnimation("Store");
    Show(storeCanvas_.Get(), true);
    Show(canvas_.Get(), false);
    Show(rewardsCanvas_ != nullptr ? rewardsCanvas_->Canvas() : nullptr, false);
}

// Used for the first build and again on each return to the main view. The character goes over as
// the handle, the panel as a pointer that is null in the simple menu.
void ThreeDimentionalMainMenu::RebuildLoadout() {
    if (loadoutCanvas_.Get() != nullptr)
        storeCanvases_->CreateLoadoutUI(*loadoutCanvas_, loadoutPlayerPanel_.Get(), player_, GetBackCommand(),
                                        MainCamera());
}

// Makes a new command at each call, so the loadout and the store do not share one. The lambda
// holds a plain this, and the command must not be run after the menu is destroyed.
std::shared_ptr<core::ICommand> ThreeDimentionalMainMenu::GetBackCommand() {
    return Delegate(
        "Back", [this](std::any) { ShowMainView(); }, spriteRepository_->GetImage("Back.Sprite"));
}

// Only compares and leaves the stored width alone: with 1080 stored and a canvas 1920 wide it
// stays true until Tick has followed the width. Without a canvas it is false.
bool ThreeDimentionalMainMenu::OrientationChanged() const {
    return canvas_.Get() != nullptr && ScreenCanvas::WidthOf(canvas_.Get()) != lastScreenWidth_;
}

// Lends lastScreenWidth_ and lastActionTime_ to the shared tick, which has no storage of its own
// here. The empty braces stand where a screen would pass its re-fit action.
void ThreeDimentionalMainMenu::Tick() {
    // The menu's 3D view needs no re-fit on a new width: the width is only followed.
    if (loaded_)
        ModelScreen::Tick(world_, canvas_.Get(), lastScreenWidth_, {}, player_.Get(), lastActionTime_,
                          *configProvider_, *gestures_);
}

// Works on the same lastActionTime_ as Tick, so an action started here also puts off the next one
// there. Without a character nothing happens and the time stays as it was.
void ThreeDimentionalMainMenu::IdleAction(int r, double now) {
    if (engine::GameObject* model = player_.Get())
        MenuModel::IdleAction(*model, kGestureDelay, r, now, lastActionTime_, *configProvider_, *gestures_);
}

}  // namespace tarnwell::screens
