#include "ui/UiElementBase.h"

#include <utility>

namespace tarnwell::ui {

void UiElementBase::SetDisplayTextBinding(TextBinding text) {
    if (!text)
        return;
    displayTextBinding_ = std::move(text);
    SetText(displayTextBinding_(*this));
}

void UiElementBase::SetText(std::string text) {
    displayText_ = std::move(text);
}

}  // namespace tarnwell::ui
