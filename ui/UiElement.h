#pragma once
// The open/close listener that the interface-template store adds to every "UIElement" instance
// (the element that shows a label and runs a command is UiElementBase, a different component).
// It will open and close the instance's animated panel when OpenUIElement and CloseUIElement
// name the instance; until the interface toolkit gives elements panels it only marks them.

#include "engine/scene/Component.h"

namespace tarnwell::ui {

class UiElement final : public engine::Component {};

}  // namespace tarnwell::ui
