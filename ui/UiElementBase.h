#pragma once
// The interface element of buttons and labels: shows a label computed by a binding in the
// rich text of its object named "Title" or "Text" (itself or an active descendant, depth
// first). The binding is read again whenever the label is refreshed; kinds choose their font
// and how often they refresh.

#include "core/contracts/ui/IUiElement.h"
#include "engine/scene/Component.h"
#include "engine/ui/Text.h"

#include <string>

namespace tarnwell::ui {

class UiElementBase : public engine::Component, public core::IUiElement {
public:
    /// Stores `text` and shows its result now; an empty function is ignored.
    void SetDisplayTextBinding(TextBinding text) override;
    /// The label as last shown; empty until a label was shown.
    [[nodiscard]] const std::string& DisplayText() const { return displayText_; }
    /// The rich text that shows the label, or null when the element has none (now).
    [[nodiscard]] engine::Text* Label() const;

protected:
    /// Shows the result of `text` in the label and returns the label; null (and `text` not
    /// called) when the element has no label. Kinds choose their font here.
    virtual engine::Text* SetText(const TextBinding& text);
    /// Redraws the parts of the element from what it holds.
    void UpdateButton();

private:
    TextBinding displayTextBinding_;
    std::string displayText_;
};

/// The plain label kind ("<Name>.UIElement" templates that only show text). It refreshes once
/// in every whole second of the frame clock, its first frame included.
class TextElement final : public UiElementBase {
public:
    void Update() override;

private:
    double next_ = 0.0;
};

}  // namespace tarnwell::ui
