#pragma once
// The scene's input event system and its standalone input module. For now they only mark the
// object that carries them, so that a scene has exactly one; pointer routing to interface
// elements arrives with the interface toolkit.

#include "engine/scene/Component.h"

namespace tarnwell::core {

class InputEventSystem final : public engine::Component {};

class StandaloneInputModule final : public engine::Component {};

}  // namespace tarnwell::core
