#pragma once
// The "Talk" button of the level's heads-up display: one button for the first character that
// offers a conversation; the next frame after a recall, end or conclusion clears it.

#include "core/commands/ICommand.h"
#include "core/contracts/ui/IGuiStrategy.h"
#include "core/events/IEventManager.h"
#include "engine/di/Inject.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Handle.h"

#include <deque>
#include <memory>

namespace tarnwell::actors {

class InteractionControl final : public engine::Component {
public:
    using Inject = engine::Deps<core::IEventManager, engine::Maybe<core::IGuiStrategy>>;
    /// Without an interface factory the button is a plain toolkit button.
    explicit InteractionControl(std::shared_ptr<core::IEventManager> eventManager,
                                std::shared_ptr<core::IGuiStrategy> guiStrategy = nullptr);

    /// The area that holds the button; set in the template.
    engine::Handle<engine::GameObject> InteractionPanel;

    /// Hides its object and starts listening.
    void Start() override;
    /// Clears the button once for whatever recalls and ends arrived since the last frame.
    void Update() override;
    void OnDestroy() override;

    void OnInteractionOffered(const core::EventPayloadPtr& payload);
    void OnInteractionEnding(const core::EventPayloadPtr& payload);

    /// The button shown now, or none.
    [[nodiscard]] engine::GameObject* CurrentInteraction() const { return currentInteraction_.Get(); }
    /// The command behind the button shown now, or null.
    [[nodiscard]] const std::shared_ptr<core::ICommand>& TalkCommand() const { return talk_; }

private:
    void ClearPanel();
    /// A button for `command` under the panel; pressing it runs the command with `character`.
    engine::GameObject& MakeButton(const std::shared_ptr<core::ICommand>& command,
                                   engine::GameObject& character);

    std::shared_ptr<core::IEventManager> eventManager_;
    std::shared_ptr<core::IGuiStrategy> guiStrategy_;
    engine::Handle<engine::GameObject> currentInteraction_;
    std::shared_ptr<core::ICommand> talk_;
    std::deque<core::EventPayloadPtr> endInteractionQueue_;
    bool listening_ = false;
};

}  // namespace tarnwell::actors
