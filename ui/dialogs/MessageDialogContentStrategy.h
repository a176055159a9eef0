#pragma once
// The message content: shows any DialogPayload in every scene (store and loadout feedback,
// in-level alerts, conversation choices) and is the base of the level result contents. Its parts
// are parts of its template; a part whose reference is missing is skipped. A fresh instance is
// made for every show, so what SetContent hides is never shown again.

#include "core/contracts/ui/IGuiStrategy.h"
#include "core/events/IEventManager.h"
#include "core/events/payloads/MessageContentPayloadBase.h"
#include "engine/di/Inject.h"
#include "engine/scene/Handle.h"
#include "engine/ui/Text.h"
#include "ui/dialogs/ModalDialogContentStrategy.h"

#include <memory>

namespace tarnwell::ui {

class MessageDialogContentStrategy : public ModalDialogContentStrategy {
public:
    using Inject = engine::Deps<engine::Maybe<core::IEventManager>, engine::Maybe<core::IGuiStrategy>>;

    MessageDialogContentStrategy(std::shared_ptr<core::IEventManager> eventManager,
                                 std::shared_ptr<core::IGuiStrategy> guiStrategy);

    /// The body text.
    engine::Handle<engine::Text> Content;
    engine::Handle<engine::Text> Title;
    /// The template's own close button.
    engine::Handle<engine::GameObject> OkButton;
    engine::Handle<engine::GameObject> BackgroundTransform;
    /// The area that receives the payload's generic content.
    engine::Handle<engine::GameObject> GenericContent;
    /// The button area; with a grid layout its cells take the widest override button's width.
    engine::Handle<engine::GameObject> CommandPannel;

    /// Wires the template's own close button to Close().
    void Awake() override;

    /// True for a DialogPayload only.
    [[nodiscard]] bool CanHandle(const std::shared_ptr<const core::IEventPayload>& content) override;
    /// Applies any of the message payload records; other payloads change nothing.
    void SetContent(const std::shared_ptr<const core::IEventPayload>& content) override;
    /// Raises CloseDialog without a payload.
    void Close() override;

protected:
    void Apply(const core::MessageContentPayloadBase& payload);

    std::shared_ptr<core::IEventManager> eventManager_;
    std::shared_ptr<core::IGuiStrategy> guiStrategy_;

private:
    void ReplaceButtons(const core::MessageContentPayloadBase& payload);
    void ShowMessage(const core::MessageContentPayloadBase& payload);
    void ShowGenericContent(const core::MessageContentPayloadBase& payload);
};

}  // namespace tarnwell::ui
