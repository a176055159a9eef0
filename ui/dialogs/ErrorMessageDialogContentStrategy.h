#pragma once
// A plain text message, shown for a TextPayload. No scene of the game lists its template.

#include "core/events/IEventManager.h"
#include "engine/di/Inject.h"
#include "engine/scene/Handle.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "ui/dialogs/ModalDialogContentStrategy.h"

#include <memory>

namespace tarnwell::ui {

class ErrorMessageDialogContentStrategy final : public ModalDialogContentStrategy {
public:
    using Inject = engine::Deps<engine::Maybe<core::IEventManager>>;
    explicit ErrorMessageDialogContentStrategy(std::shared_ptr<core::IEventManager> eventManager);

    engine::Handle<engine::Text> Content;
    /// Runs Close().
    engine::Handle<engine::Button> CloseButton;

    void Awake() override;

    /// True for a TextPayload only.
    [[nodiscard]] bool CanHandle(const std::shared_ptr<const core::IEventPayload>& content) override;
    /// Shows the payload's text.
    void SetContent(const std::shared_ptr<const core::IEventPayload>& content) override;
    /// Raises CloseDialog without a payload.
    void Close() override;

private:
    std::shared_ptr<core::IEventManager> eventManager_;
};

}  // namespace tarnwell::ui
