#pragma once
// The host of one background scene load's task. It belongs to the scene being left, so the task
// and its object go away with that scene.

#include "engine/scene/Component.h"

namespace tarnwell::core {

class Async final : public engine::Component {};

}  // namespace tarnwell::core
