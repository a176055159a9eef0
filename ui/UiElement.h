#pragma once
// The open/close listener that the interface-template store adds to every "UIElement" instance
// (the element that shows a label and runs a command is UiElementBase, a different component).
// On OpenUIElement and CloseUIElement naming its object it sets the animator flag "Open" of
// the object, so an animated panel slides in or out; a panel without an animator but with a
// canvas group is shown or hidden at once through the group (alpha, hits, interaction).

#include "core/events/IEventManager.h"
#include "engine/di/Inject.h"
#include "engine/scene/Component.h"

#include <memory>

namespace tarnwell::ui {

class UiElement final : public engine::Component {
public:
    using Inject = engine::Deps<engine::Maybe<core::IEventManager>>;
    /// Without a bus the element never opens or closes.
    explicit UiElement(std::shared_ptr<core::IEventManager> eventManager = nullptr);

    void Start() override;
    void OnDestroy() override;

    void OnOpenUIElement(const core::EventPayloadPtr& payload);
    void OnCloseUIElement(const core::EventPayloadPtr& payload);
    /// Whether the panel shows: its animator's "Open" flag, else its canvas group's visibility;
    /// false for an element that has neither.
    [[nodiscard]] bool IsOpen() const;

private:
    void SetOpen(const core::EventPayloadPtr& payload, bool open);

    std::shared_ptr<core::IEventManager> eventManager_;
    bool listening_ = false;
};

}  // namespace tarnwell::ui
