/*
 * Hosts one dialog at a time in the ModalDialog container, driven by the ShowDialog,
 * ShowOverlayDialog and CloseDialog events. A show event first closes what is open; then Probe
 * picks a template whose content accepts the payload, and a new instance of it is filled,
 * parented, bound to a camera and animated. The open dialog is tracked by instance_ and
 * currentDialogId_, which Close resets along with the camera's culling mask. Start registers the
 * listeners and OnDestroy takes them off again.
 */
#include "ui/dialogs/ModalDialogController.h"

// Probing makes and throws away one instance per template tried, so a content must do nothing
// lasting when it is made; only SetContent, called on the instance that is shown, fills it.
//
// An auto-close wait remembers the dialog it was made for: a wait that ends while another dialog
// shows leaves that dialog alone, whatever that dialog asked for itself.

#include "engine/log/Log.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/time/Clock.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTweens.h"
#include "ui/dialogs/ModalDialogContentStrategy.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <random>
#include <typeinfo>
#include <utility>

namespace tarnwell::ui {
namespace {

constexpr float kOverlayPlaneDistance = 0.35f;
constexpr float kModalPlaneDistance = 2.0f;
constexpr int kDialogSortingOrder = 2;
constexpr glm::vec3 kOverlayCanvasPosition{0.0f, 0.0f, -500.0f};
constexpr std::uint32_t kEveryLayer = 0xFFFFFFFFu;
constexpr float kScaleSeconds = 1.0f;
constexpr float kScaleEaseParameter = 0.1f;
constexpr float kSlideSeconds = 0.5f;
constexpr float kSlideOvershoot = 0.1f;
constexpr float kFadeSeconds = 1.0f;

// Draws two 64-bit words and spreads them low byte first over the 16 bytes. The masks then fix the
// marker bits and keep the others random: 0xA7 in byte 6 becomes 0x47, and 0xFF in byte 8 becomes
// 0xBF. Each thread has its own generator, seeded once.
engine::Guid NewGuid() {
    static thread_local std::mt19937_64 random{std::random_device{}()};
    std::array<std::uint8_t, 16> bytes{};
    for (std::size_t i = 0; i < bytes.size(); i += 8) {
        const std::uint64_t word = random();
        for (std::size_t b = 0; b < 8; ++b) bytes[i + b] = static_cast<std::uint8_t>(word >> (8 * b));
    }
    bytes[6] = static_cast<std::uint8_t>((bytes[6] & 0x0F) | 0x40);  // version 4: random
    bytes[8] = static_cast<std::uint8_t>((bytes[8] & 0x3F) | 0x80);  // the standard variant
    return engine::Guid(bytes);
}

std::string TypeName(const core::EventPayloadPtr& payload) {
    if (!payload)
        return "none";
    // typeid needs a reference to the object to report the record's real type; applied to the
    // pointer it would name the pointer's type.
    const core::IEventPayload& held = *payload;
    const char* mangled = typeid(held).name();
    int status = 0;
    // The demangler allocates its result with malloc, hence std::free. If it fails, the log gets
    // the raw name.
    std::unique_ptr<char, void (*)(void*)> readable(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                    std::free);
    return status == 0 && readable ? std::string(readable.get()) : std::string(mangled);
}

// Looks under the first Canvas and takes the first rect whose object is named exactly "Panel";
// where there is none, the dialog opens without a slide.
engine::RectTransform* SlidePanel(engine::GameObject& modalDialog) {
    auto* canvas = modalDialog.GetComponentInChildren<engine::Canvas>();
    if (canvas == nullptr)
        return nullptr;
    for (auto* rect : canvas->Owner().GetComponentsInChildren<engine::RectTransform>()) {
        if (rect->Owner().Name() == "Panel")
            return rect;
    }
    return nullptr;
}

void ScaleIn(engine::TweenSystem* tweens, engine::Transform& container, engine::Ease ease) {
    container.SetLocalScale(glm::vec3(0.0f));
    // With no tween system the scale goes straight to 1, since a container left at 0 would stay
    // invisible.
    if (tweens == nullptr) {
        container.SetLocalScale(glm::vec3(1.0f));
        return;
    }
    engine::TweenScale(*tweens, container, 1.0f, kScaleSeconds).SetEase(ease, kScaleEaseParameter);
}

// Starts one parent width to the left, with the anchors spanning -1 to 0 across and the full
// height. Adding (1, 0) to both ends at (0, 0) and (1, 1), the whole parent, and since both move
// together the anchored width stays the same. OutBack runs slightly past the end and comes back.
void SlideFromLeft(engine::TweenSystem* tweens, engine::RectTransform& panel) {
    panel.SetAnchorMin({-1.0f, 0.0f});
    panel.SetAnchorMax({0.0f, 1.0f});
    if (tweens == nullptr) {
        panel.SetAnchorMin({0.0f, 0.0f});
        panel.SetAnchorMax({1.0f, 1.0f});
        return;
    }
    engine::Tween sequence = tweens->CreateSequence();
    sequence.Append(engine::TweenAnchorMin(*tweens, panel, {1.0f, 0.0f}, kSlideSeconds).SetRelative());
    sequence.Join(engine::TweenAnchorMax(*tweens, panel, {1.0f, 0.0f}, kSlideSeconds).SetRelative());
    sequence.SetEase(engine::Ease::OutBack, kSlideOvershoot);
}

// Both anchors start on one point, the middle of the right edge, so the anchored area grows from
// nothing to the whole parent instead of moving in at full size. The targets are absolute here,
// not relative.
void SlideFromRight(engine::TweenSystem* tweens, engine::RectTransform& panel) {
    panel.SetAnchorMin({1.0f, 0.5f});
    panel.SetAnchorMax({1.0f, 0.5f});
    if (tweens == nullptr) {
        panel.SetAnchorMin({0.0f, 0.0f});
        panel.SetAnchorMax({1.0f, 1.0f});
        return;
    }
    engine::Tween sequence = tweens->CreateSequence();
    sequence.Append(engine::TweenAnchorMin(*tweens, panel, {0.0f, 0.0f}, kSlideSeconds));
    sequence.Join(engine::TweenAnchorMax(*tweens, panel, {1.0f, 1.0f}, kSlideSeconds));
}

void FadeIn(engine::TweenSystem* tweens, engine::GameObject& modalDialog) {
    auto* group = modalDialog.GetComponentInChildren<engine::CanvasGroup>();
    if (group == nullptr)
        return;
    group->alpha = 0.0f;
    if (tweens == nullptr) {
        group->alpha = 1.0f;
        return;
    }
    engine::TweenAlpha(*tweens, *group, 1.0f, kFadeSeconds);
}

}  // namespace

ModalDialogController::ModalDialogController(std::shared_ptr<core::IEventManager> eventManager,
                                             std::shared_ptr<core::IUiRepository> uiRepository,
                                             const std::vector<std::shared_ptr<std::string>>& content)
    : eventManager_(std::move(eventManager)), uiRepository_(std::move(uiRepository)) {
    // Null names are dropped; the others keep their order, which is the order Probe tries them in.
    for (const auto& name : content) {
        if (name)
            content_.push_back(*name);
    }
}

void ModalDialogController::Start() {
    if (engine::GameObject* container = ModalDialog.Get())
        container->SetActive(false);
    if (!eventManager_)
        return;
    eventManager_->StartListening(core::EventType::ShowDialog,
                                  core::EventListener::Of<&ModalDialogController::OnShowDialog>(*this));
    eventManager_->StartListening(core::EventType::CloseDialog,
                                  core::EventListener::Of<&ModalDialogController::OnCloseDialog>(*this));
    eventManager_->StartListening(
        core::EventType::ShowOverlayDialog,
        core::EventListener::Of<&ModalDialogController::OnShowOverlayDialog>(*this));
    // Lets OnDestroy skip the removal when Start returned early, in which case eventManager_ is
    // null.
    listening_ = true;
}

void ModalDialogController::OnDestroy() {
    RestoreCullingMask();
    if (!listening_)
        return;
    eventManager_->StopListening(core::EventType::ShowDialog,
                                 core::EventListener::Of<&ModalDialogController::OnShowDialog>(*this));
    eventManager_->StopListening(core::EventType::CloseDialog,
                                 core::EventListener::Of<&ModalDialogController::OnCloseDialog>(*this));
    eventManager_->StopListening(core::EventType::ShowOverlayDialog,
                                 core::EventListener::Of<&ModalDialogController::OnShowOverlayDialog>(*this));
    listening_ = false;
}

void ModalDialogController::OnShowDialog(const core::EventPayloadPtr& payload) {
    // ShowDialogWithCamera refuses to run while an instance is open, so the old dialog goes first,
    // even if no content then accepts the new payload.
    Close();
    ShowDialogWithCamera(payload, false);
}

void ModalDialogController::OnShowOverlayDialog(const core::EventPayloadPtr& payload) {
    Close();
    ShowDialogWithCamera(payload, true);
}

void ModalDialogController::OnCloseDialog(const core::EventPayloadPtr& /*payload*/) {
    Close();
}

// The first match wins, so a content that keeps the base CanHandle would shadow those listed after
// it. A name that yields no instance ends the search at once, without the warning.
std::optional<std::string> ModalDialogController::Probe(const core::EventPayloadPtr& payload) {
    if (!uiRepository_)
        return std::nullopt;
    for (const std::string& name : content_) {
        engine::GameObject* probe = uiRepository_->GetPrefabInstance(name);
        if (probe == nullptr)
            return std::nullopt;
        auto* strategy = probe->GetComponent<ModalDialogContentStrategy>();
        const bool accepted = strategy != nullptr && strategy->CanHandle(payload);
        DestroyStrategy(probe);
        if (accepted)
            return name;
    }
    engine::Log::Warning("ModalDialogController: no dialog content accepts a {0} payload", TypeName(payload));
    return std::nullopt;
}

void ModalDialogController::ShowDialogWithCamera(const core::EventPayloadPtr& payload, bool isOverlay) {
    engine::GameObject* container = ModalDialog.Get();
    if (instance_.Get() != nullptr || content_.empty() || container == nullptr)
        return;
    const std::optional<std::string> chosen = Probe(payload);
    if (!chosen)
        return;
    engine::GameObject* shown = uiRepository_->GetPrefabInstance(*chosen);
    if (shown == nullptr)
        return;
    auto* content = shown->GetComponent<ModalDialogContentStrategy>();
    if (content == nullptr) {
        DestroyStrategy(shown);
        return;
    }
    content->SetContent(payload);
    shown->SetParent(container, false);
    shown->SetActive(true);
    BindCamera(*shown, isOverlay);
    shown->GetTransform().SetLocalPosition(glm::vec3(0.0f));
    container->SetActive(true);
    openAnimation_ = content->Animation();
    DoAnimation(*container);
    content->DoAnimation(*container);
    instance_ = shown;
    // The same id goes to the content, to currentDialogId_ and into the wait, so CloseAfter can
    // tell whether this dialog is still the one on show.
    const engine::Guid id = NewGuid();
    content->SetId(id);
    currentDialogId_ = id;
    if (content->AutoClose())
        StartTask(CloseAfter(content->AutoCloseTime(), id));
}

void ModalDialogController::BindCamera(engine::GameObject& content, bool isOverlay) {
    auto* canvas = content.GetComponent<engine::Canvas>();
    if (canvas == nullptr)
        return;
    engine::Camera* camera =
        uiRepository_ ? (isOverlay ? uiRepository_->GetUiCamera() : uiRepository_->GetModalDialogUiCamera())
                      : nullptr;
    dialogCamera_ = camera;
    canvas->SetWorldCamera(camera);
    if (isOverlay) {
        canvas->SetPlaneDistance(kOverlayPlaneDistance);
        canvas->SetSortingOrder(kDialogSortingOrder);
        canvas->GetTransform().SetPosition(kOverlayCanvasPosition);
        if (camera != nullptr) {
            // A mask that is still widened has to be put back before the next one is saved; with
            // the same camera, the all-layers value would otherwise be saved and the original
            // lost.
            RestoreCullingMask();
            widenedCamera_ = camera;
            widenedCameraMask_ = camera->CullingMask();
            camera->SetCullingMask(kEveryLayer);
        }
        SetLayersRecursively(content, core::Layers::UI);
        return;
    }
    SetLayersRecursively(content, core::Layers::ModalDialog);
    canvas->SetPlaneDistance(kModalPlaneDistance);
    canvas->SetSortingOrder(kDialogSortingOrder);
}

// Clearing the handle makes a second call do nothing, so BindCamera, Close and OnDestroy can each
// call this without knowing whether a mask was widened.
void ModalDialogController::RestoreCullingMask() {
    if (engine::Camera* camera = widenedCamera_.Get())
        camera->SetCullingMask(widenedCameraMask_);
    widenedCamera_ = nullptr;
}

void ModalDialogController::Close() {
    if (engine::Camera* camera = dialogCamera_.Get()) {
        // The object's name decides: only a camera with "Modal" in it is switched off, and a
        // camera under another name goes on rendering. Renaming the object changes this.
        if (camera->Owner().Name().find("Modal") != std::string::npos)
            camera->Owner().SetActive(false);
    }
    RestoreCullingMask();
    DestroyStrategy(instance_.Get());
    instance_ = nullptr;
    // Together with the cleared instance_, this stops a wait left over from the closed dialog from
    // raising another close.
    currentDialogId_ = engine::Guid();
    if (engine::GameObject* container = ModalDialog.Get())
        container->SetActive(false);
}

void ModalDialogController::DoAnimation(engine::GameObject& modalDialog) {
    // The tween system may be missing; the helpers then jump straight to their final state.
    auto* tweens = GetWorld().FindModule<engine::TweenSystem>();
    switch (openAnimation_) {
        case core::UIAnimationType::None:
            return;
        case core::UIAnimationType::Bounce:
            ScaleIn(tweens, modalDialog.GetTransform(), engine::Ease::OutBounce);
            return;
        case core::UIAnimationType::Elastic:
            ScaleIn(tweens, modalDialog.GetTransform(), engine::Ease::OutElastic);
            return;
        case core::UIAnimationType::SlideFromLeft:
            if (auto* panel = SlidePanel(modalDialog))
                SlideFromLeft(tweens, *panel);
            return;
        case core::UIAnimationType::SlideFromRight:
            if (auto* panel = SlidePanel(modalDialog))
                SlideFromRight(tweens, *panel);
            return;
        case core::UIAnimationType::FadeIn:
            FadeIn(tweens, modalDialog);
            return;
    }
}

// If a dialog with a 3 s wait is closed after 1 s and another opens at 2 s, the wait ends at 3 s,
// finds a different id and does nothing. When the ids match it raises the event instead of calling
// Close, so other listeners hear of it too. The id is passed by value because currentDialogId_ can
// change during the wait.
engine::Task ModalDialogController::CloseAfter(float autoCloseTime, engine::Guid dialogId) {
    co_await engine::WaitSeconds(autoCloseTime);
    if (instance_.Get() != nullptr && currentDialogId_ == dialogId && eventManager_)
        eventManager_->TriggerEvent(core::EventType::CloseDialog);
}

void ModalDialogController::DestroyStrategy(engine::GameObject* strategy) {
    if (strategy == nullptr)
        return;
    // Takes the object out of view at once, whenever Destroy takes effect; Probe's trial instances
    // end here too.
    strategy->SetActive(false);
    GetWorld().Destroy(*strategy);
}

void ModalDialogController::SetLayersRecursively(engine::GameObject& gameObject, core::Layers layer) {
    core::SetLayersRecursively(gameObject, layer);
}

}  // namespace tarnwell::ui
