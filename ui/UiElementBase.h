#pragma once
// The interface element of buttons and labels: shows a label computed by a binding. Until the
// interface toolkit gives elements a rich-text label, the shown text is kept here, where the
// game's tests read it.

#include "core/ui/IUiElement.h"
#include "engine/scene/Component.h"

#include <string>

namespace tarnwell::ui {

class UiElementBase : public engine::Component, public core::IUiElement {
public:
    /// Stores `text` and shows its result now; an empty function is ignored.
    void SetDisplayTextBinding(TextBinding text) override;
    /// The label as last shown.
    [[nodiscard]] const std::string& DisplayText() const { return displayText_; }

protected:
    /// Shows `text` as the label; kinds choose their font here.
    virtual void SetText(std::string text);

private:
    TextBinding displayTextBinding_;
    std::string displayText_;
};

/// The plain label kind ("<Name>.UIElement" templates that only show text).
class TextElement final : public UiElementBase {};

}  // namespace tarnwell::ui
