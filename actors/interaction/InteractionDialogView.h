#pragma once
// The least view of the scene's overlay dialog for conversations, until the interface's modal
// dialog takes it over: on ShowOverlayDialog with a DialogPayload it fills its panel with the
// title, the message and one button per command (a press runs the command with the payload's
// context); CloseDialog hides it. Put it on a full-screen element of a canvas.

#include "core/events/IEventManager.h"
#include "core/events/payloads/DialogPayload.h"
#include "engine/di/Inject.h"
#include "engine/scene/Component.h"

#include <memory>

namespace tarnwell::actors {

class InteractionDialogView final : public engine::Component {
public:
    using Inject = engine::Deps<core::IEventManager>;
    explicit InteractionDialogView(std::shared_ptr<core::IEventManager> eventManager);

    void Start() override;
    void OnDestroy() override;

    void OnShowOverlayDialog(const core::EventPayloadPtr& payload);
    void OnCloseDialog(const core::EventPayloadPtr& payload);

    /// The dialog shown now, or null.
    [[nodiscard]] const std::shared_ptr<const core::DialogPayload>& Shown() const { return shown_; }

private:
    void Build(const core::DialogPayload& dialog);
    void Clear();

    std::shared_ptr<core::IEventManager> eventManager_;
    std::shared_ptr<const core::DialogPayload> shown_;
    bool listening_ = false;
};

}  // namespace tarnwell::actors
