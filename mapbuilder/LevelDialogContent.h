#pragma once
// What the map builder's three level dialogs share: a submit and a cancel button wired to Submit
// and Close, a line that says why a submit was refused (the dialog then stays open), and a Close
// that raises CloseDialog without a payload.

#include "engine/scene/Handle.h"
#include "ui/dialogs/ModalDialogContentStrategy.h"

#include <memory>
#include <string>

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace tarnwell::core {
class IEventManager;
}

namespace tarnwell::mapbuilder {

class LevelDialogContent : public ui::ModalDialogContentStrategy {
public:
    /// Why the last Submit did nothing; empty until then.
    engine::Handle<engine::Text> message;
    engine::Handle<engine::Button> submitButton, cancelButton;

    void Awake() override;
    void Close() override;
    /// The refusal shown; empty while none.
    [[nodiscard]] std::string Refusal() const;

protected:
    explicit LevelDialogContent(std::shared_ptr<core::IEventManager> events);
    void Refuse(const std::string& why);

private:
    std::shared_ptr<core::IEventManager> events_;
};

}  // namespace tarnwell::mapbuilder
