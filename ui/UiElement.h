#pragma once
// The small component that the interface-template store adds to every "UIElement" instance.
// It will open and close the instance's animated panel when OpenUIElement and CloseUIElement
// name the instance; until the interface toolkit gives elements panels it only marks them.

#include "engine/scene/Component.h"

namespace tarnwell::ui {

class UiElement final : public engine::Component {};

}  // namespace tarnwell::ui
