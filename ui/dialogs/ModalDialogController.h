#pragma once
// The one dialog host of a scene, the component of "ModalDialogController.GameConstruct". Nothing
// calls it directly: ShowDialog (modal) and ShowOverlayDialog (overlay) ask it to show their
// payload, CloseDialog closes what it shows. For each payload it probes the content templates
// bound in the scene under "ContentStrategy", in binding order, and shows the first whose
// content accepts the payload; every show first closes the dialog shown, so at most one shows.
//
// Failures: a listed template that cannot be made ends the probe and nothing shows; a payload
// no content accepts shows nothing (with a warning), the earlier dialog being closed all the
// same; without an event bus the host never shows anything.

#include "core/contracts/ui/IUiRepository.h"
#include "core/events/IEventManager.h"
#include "core/prefabs/Layers.h"
#include "core/settings/UIAnimationType.h"
#include "engine/di/Inject.h"
#include "engine/io/Guid.h"
#include "engine/render/Camera.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Handle.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tarnwell::ui {

class ModalDialogContentStrategy;

class ModalDialogController final : public engine::Component {
public:
    using Inject = engine::Deps<engine::Maybe<core::IEventManager>, engine::Maybe<core::IUiRepository>,
                                engine::AllNamed<"ContentStrategy", std::string>>;

    ModalDialogController(std::shared_ptr<core::IEventManager> eventManager,
                          std::shared_ptr<core::IUiRepository> uiRepository,
                          const std::vector<std::shared_ptr<std::string>>& content);

    /// The dialog container: a child of the host, inactive while no dialog shows; contents are
    /// parented to it.
    engine::Handle<engine::GameObject> ModalDialog;

    void Start() override;
    void OnDestroy() override;

    void OnShowDialog(const core::EventPayloadPtr& payload);
    void OnShowOverlayDialog(const core::EventPayloadPtr& payload);
    void OnCloseDialog(const core::EventPayloadPtr& payload);

    /// Shows the first content that accepts the payload; does nothing while a dialog shows.
    void ShowDialogWithCamera(const core::EventPayloadPtr& payload, bool isOverlay);
    /// Closes the dialog shown, if any.
    void Close();
    /// Plays the open animation named by OpenAnimation() on the container.
    void DoAnimation(engine::GameObject& modalDialog);

    [[nodiscard]] core::UIAnimationType OpenAnimation() const { return openAnimation_; }
    void SetOpenAnimation(core::UIAnimationType animation) { openAnimation_ = animation; }

    /// The content template names, in probing order.
    [[nodiscard]] const std::vector<std::string>& Content() const { return content_; }
    /// The content object shown now, or null.
    [[nodiscard]] engine::GameObject* Instance() const { return instance_.Get(); }
    /// The camera the last shown content was bound to, or null.
    [[nodiscard]] engine::Camera* DialogCamera() const { return dialogCamera_.Get(); }
    /// The identifier of the dialog shown; the empty identifier when none shows.
    [[nodiscard]] const engine::Guid& CurrentDialogId() const { return currentDialogId_; }

    /// Puts the object and all its descendants, inactive ones included, on the layer.
    static void SetLayersRecursively(engine::GameObject& gameObject, core::Layers layer);

private:
    engine::Task CloseAfter(float autoCloseTime, engine::Guid dialogId);
    void DestroyStrategy(engine::GameObject* strategy);
    /// The first listed template whose content accepts the payload; none when the list ends, a
    /// template is missing or none accepts.
    [[nodiscard]] std::optional<std::string> Probe(const core::EventPayloadPtr& payload);
    void BindCamera(engine::GameObject& content, bool isOverlay);
    void RestoreCullingMask();

    std::shared_ptr<core::IEventManager> eventManager_;
    std::shared_ptr<core::IUiRepository> uiRepository_;
    core::UIAnimationType openAnimation_ = core::UIAnimationType::None;
    std::vector<std::string> content_;
    engine::Handle<engine::GameObject> instance_;
    engine::Handle<engine::Camera> dialogCamera_;
    engine::Guid currentDialogId_;
    // The overlay opens the interface camera's culling mask to every layer; it is given back on close.
    engine::Handle<engine::Camera> widenedCamera_;
    std::uint32_t widenedCameraMask_ = 0;
    bool listening_ = false;
};

}  // namespace tarnwell::ui
