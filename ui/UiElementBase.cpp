#include "ui/UiElementBase.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

#include <cmath>
#include <utility>

namespace tarnwell::ui {
namespace {

// Depth first, the object before its children; inactive objects and what is below them do
// not count.
engine::Text* FindLabel(const engine::GameObject& object) {
    if (!object.ActiveInHierarchy())
        return nullptr;
    if (object.Name() == "Title" || object.Name() == "Text") {
        if (auto* text = object.GetComponent<engine::Text>())
            return text;
    }
    for (size_t i = 0; i < object.ChildCount(); ++i) {
        if (engine::Text* text = FindLabel(object.Child(i)))
            return text;
    }
    return nullptr;
}

}  // namespace

void UiElementBase::SetDisplayTextBinding(TextBinding text) {
    if (!text)
        return;
    displayTextBinding_ = std::move(text);
    SetText(displayTextBinding_);
}

engine::Text* UiElementBase::Label() const {
    return FindLabel(Owner());
}

engine::Text* UiElementBase::SetText(const TextBinding& text) {
    engine::Text* label = Label();
    if (label == nullptr)
        return nullptr;
    std::string shown = text(*this);
    // Text lays itself out again on every change; an unchanged label costs nothing.
    if (shown != label->GetText())
        label->SetText(shown);
    displayText_ = std::move(shown);
    return label;
}

void UiElementBase::UpdateButton() {
    if (displayTextBinding_)
        SetText(displayTextBinding_);
}

void TextElement::Update() {
    const double now = GetWorld().GetClock().Time();
    if (next_ > now)
        return;
    next_ = std::floor(now) + 1.0;
    UpdateButton();
}

}  // namespace tarnwell::ui
