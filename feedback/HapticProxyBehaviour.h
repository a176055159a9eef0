#pragma once
// The component on which the haptics facility runs its timed steps. It does nothing itself.

#include "engine/scene/Component.h"

namespace tarnwell::feedback {

class HapticProxyBehaviour final : public engine::Component {};

}  // namespace tarnwell::feedback
