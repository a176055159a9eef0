#pragma once
// The bubble over a character's head in which it says a line. Hidden until it speaks; the line
// goes into the bubble's label when it has one.

#include "core/contracts/ui/IActorDialog.h"
#include "engine/scene/Component.h"

#include <string>

namespace tarnwell::actors {

class SpeechBubble final : public engine::Component, public core::IActorDialog {
public:
    void SetActive(bool active) override;
    [[nodiscard]] bool IsShown() const;
    void UpdateDialog(const std::string& line) override;
    [[nodiscard]] const std::string& Line() const { return line_; }

private:
    std::string line_;
};

}  // namespace tarnwell::actors
