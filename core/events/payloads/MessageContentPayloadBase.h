#pragma once
// The record nearly every dialog travels in: texts, look, buttons, an optional content object and
// the value the buttons hand to their commands. Only the derived record's type tells the dialog
// contents which of them shows it (DialogPayload, LevelCompletePayload, LevelFailedPayload), so
// the three are siblings and none derives from another.
//
// The context value is always of the general object type (std::any), so one record per kind
// serves every caller.

#include "core/commands/ICommandFwd.h"
#include "core/contracts/ui/UIButtonType.h"
#include "core/events/IEventPayload.h"
#include "core/settings/UIAnimationType.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Handle.h"

#include <glm/vec4.hpp>

#include <any>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class Font;
}

namespace tarnwell::core {

using CommandList = std::vector<std::shared_ptr<ICommand>>;

/// What a payload is made from, in designated-initialiser form; every field has its default.
struct MessageContent {
    std::string message;
    std::string title;
    bool autoClose = false;
    float autoCloseTime = 0.0f;
    float contentSize = 0.0f;
    std::shared_ptr<engine::Font> titleFont;
    std::shared_ptr<engine::Font> contentFont;
    std::optional<glm::vec4> titleColor;
    std::optional<glm::vec4> contentColor;
    bool transparentBackground = false;
    UIAnimationType animation = UIAnimationType::None;
    std::optional<CommandList> buttonOverrides;
    std::any commandContext;
    engine::Handle<engine::GameObject> genericContent;
    UIButtonType buttonType = UIButtonType::MainButton;
};

class MessageContentPayloadBase : public IEventPayload {
public:
    /// Body text; empty hides it.
    std::string Message;
    /// The dialog closes itself after AutoCloseTime, and its own close button is hidden.
    bool AutoClose = false;
    /// Seconds.
    float AutoCloseTime = 0.0f;
    UIAnimationType Animation = UIAnimationType::None;
    /// White when absent.
    std::optional<glm::vec4> TitleColor;
    /// White when absent.
    std::optional<glm::vec4> ContentColor;
    /// Title; empty hides it.
    std::string Title;
    /// Null keeps the template's font.
    std::shared_ptr<engine::Font> TitleFont;
    std::shared_ptr<engine::Font> ContentFont;
    /// One button per command, in order; absent keeps the template's own buttons.
    std::optional<CommandList> ButtonOverrides;
    /// Moved into the dialog's content area; may be none.
    engine::Handle<engine::GameObject> GenericContent;
    /// Handed to each button's command when it is tapped.
    std::any MessageContext;
    /// The button template of ButtonOverrides.
    UIButtonType ButtonType = UIButtonType::MainButton;
    /// Applied by no content; transparent black unless set.
    glm::vec4 BackgroundColor{0.0f};

    /// Font size of the body text.
    [[nodiscard]] float ContentSize() const { return contentSize_; }
    /// Hides the dialog's background.
    [[nodiscard]] bool TransparentBackground() const { return transparentBackground_; }

protected:
    explicit MessageContentPayloadBase(MessageContent content)
        : Message(std::move(content.message)),
          AutoClose(content.autoClose),
          AutoCloseTime(content.autoCloseTime),
          Animation(content.animation),
          TitleColor(content.titleColor),
          ContentColor(content.contentColor),
          Title(std::move(content.title)),
          TitleFont(std::move(content.titleFont)),
          ContentFont(std::move(content.contentFont)),
          ButtonOverrides(std::move(content.buttonOverrides)),
          GenericContent(content.genericContent),
          MessageContext(std::move(content.commandContext)),
          ButtonType(content.buttonType),
          contentSize_(content.contentSize),
          transparentBackground_(content.transparentBackground) {}

private:
    float contentSize_ = 0.0f;
    bool transparentBackground_ = false;
};

}  // namespace tarnwell::core
