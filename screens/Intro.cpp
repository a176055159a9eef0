/*
 * Sets up a backdrop, waits for the snapshot loader and then sends a navigation event for the main
 * menu. Initialize places the canvas and its panel, Load runs the loader to its end, and Tick
 * polls the flag that Load's coroutine raises. That flag is the sole link between loading and
 * navigation, so a missing backdrop does not hold up the menu.
 */
#include "screens/Intro.h"

#include "core/scene/NavigationEventParameter.h"
#include "engine/log/Log.h"
#include "engine/ui/Canvas.h"

#include <cassert>
#include <exception>
#include <utility>

namespace tarnwell::screens {
namespace {

constexpr const char* kSkybox = "UI.skybox";
constexpr const char* kCanvas = "BlankCanvas.UICanvas";
constexpr const char* kMainMenu = "MainMenu";
constexpr int kBackgroundSortingOrder = -1;
constexpr int kPadding = 30;
constexpr int kSpacing = 30;

}  // namespace

Intro::Intro(std::shared_ptr<core::IGuiStrategy> guiStrategy,
             std::shared_ptr<core::IUiRepository> uiRepository,
             std::shared_ptr<core::IEventManager> eventManager,
             std::shared_ptr<core::ISnapshotLoader> snapshotLoader)
    : guiStrategy_(std::move(guiStrategy)),
      uiRepository_(std::move(uiRepository)),
      eventManager_(std::move(eventManager)),
      snapshotLoader_(std::move(snapshotLoader)) {
    // The members are tested, since the parameters are null once moved from.
    assert(guiStrategy_ && uiRepository_ && eventManager_ && snapshotLoader_);
}

void Intro::Initialize() {
    loadingContext_ = "Initializing UI";
    uiRepository_->GetPrefabInstance(kSkybox);
    engine::GameObject* canvasObject = uiRepository_->GetPrefabInstance(kCanvas);
    engine::Canvas* canvas = canvasObject != nullptr ? canvasObject->GetComponent<engine::Canvas>() : nullptr;
    // Covers both a missing template and one without a canvas component. Returning here leaves
    // backgroundCanvas_ unset, which Load and Tick never read.
    if (canvas == nullptr) {
        engine::Log::Error("Intro: {0} has no canvas; the intro shows no background", kCanvas);
        return;
    }
    backgroundCanvas_ = canvasObject;
    canvas->SetSortingOrder(kBackgroundSortingOrder);
    // Replaces any offset or scale that the template brings along.
    engine::Transform& transform = canvasObject->GetTransform();
    transform.SetLocalPosition(glm::vec3(0.0f));
    transform.SetPosition(glm::vec3(0.0f));
    transform.SetLocalScale(glm::vec3(1.0f));

    engine::GameObject& panel =
        guiStrategy_->GetVerticalPanel(engine::TextAnchor::MiddleCenter, core::PivotPresets::MiddleCenter,
                                       kPadding, kSpacing, std::nullopt, true);
    guiStrategy_->WithImage(panel, "").SetParent(canvasObject, true);
}

engine::Task Intro::Load() {
    co_await LoadSnapshots();
}

engine::Task Intro::LoadSnapshots() {
    loadingContext_ = "Loading game content...";
    try {
        co_await snapshotLoader_->LoadAll();
    } catch (const std::exception& e) {
        engine::Log::Error("Intro: the thumbnails were not all made ({0}); going on to the menu", e.what());
    }
    // Set after the try block, so a logged failure raises it just as a success does; without it
    // Tick would never ask for the menu.
    initialised_ = true;
}

void Intro::Tick() {
    // Ticks that come while the snapshots are still loading, or after the event was sent, end
    // here.
    if (!initialised_)
        return;
    loadingContext_ = "Starting Menu";
    auto parameter = std::make_shared<core::NavigationEventParameter>();
    parameter->Scene = kMainMenu;
    parameter->SceneParameter = kMainMenu;
    parameter->Async = true;
    parameter->Delay = 0.0f;
    eventManager_->TriggerEvent(core::EventType::Navigate, std::move(parameter));
    // The main menu's load takes frames; it is asked for once.
    initialised_ = false;
}

}  // namespace tarnwell::screens
