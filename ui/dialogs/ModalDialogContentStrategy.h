#pragma once
// The base of every dialog content: a component on the root of a content template
// ("<Name>.UIContentStrategy"). The host fills a fresh instance with SetContent exactly once,
// before it parents, activates or binds it, and reads AutoClose, AutoCloseTime and Animation
// afterwards, so a content may set them from its payload there.

#include "core/contracts/ui/IModalDialogContentStrategy.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace tarnwell::ui {

class ModalDialogContentStrategy : public engine::Component, public core::IModalDialogContentStrategy {
public:
    /// The base accepts every payload; every content of the game narrows it by record type.
    [[nodiscard]] bool CanHandle(const std::shared_ptr<const core::IEventPayload>& content) override;
    /// Fills the content from the payload.
    virtual void SetContent(const std::shared_ptr<const core::IEventPayload>& content) = 0;
    /// The content's own way to end the dialog (a close button of its template).
    virtual void Close() = 0;
    /// A hook for a template button; does nothing here.
    virtual void Submit() {}
    /// Called with the host's dialog container after the host's own open animation.
    virtual void DoAnimation(engine::GameObject& modalDialog) {}

    [[nodiscard]] bool AutoClose() const override { return autoClose_; }
    [[nodiscard]] float AutoCloseTime() const override { return autoCloseTime_; }
    [[nodiscard]] core::UIAnimationType Animation() const override { return animation_; }
    [[nodiscard]] const engine::Guid& Id() const override { return id_; }
    void SetId(const engine::Guid& id) override { id_ = id; }

protected:
    void SetAutoClose(bool autoClose) { autoClose_ = autoClose; }
    void SetAutoCloseTime(float seconds) { autoCloseTime_ = seconds; }
    void SetAnimation(core::UIAnimationType animation) { animation_ = animation; }

private:
    bool autoClose_ = false;
    float autoCloseTime_ = 0.0f;
    core::UIAnimationType animation_ = core::UIAnimationType::None;
    engine::Guid id_;
};

}  // namespace tarnwell::ui
