#pragma once
// Whether one object sees another: a line between their positions tested against the world.

#include "engine/physics/LayerMask.h"

#include <string>
#include <vector>

namespace engine {
class Transform;
}

namespace tarnwell::core {

class ILineOfSight {
public:
    virtual ~ILineOfSight() = default;

    /// Casts from the caster's position to the target's against the mask `ignoreLayer` (the
    /// cast's mask, despite the name). True with no hit, or when the hit object's layer is one
    /// named in `layers`; false when the line hits the caster itself or anything else.
    [[nodiscard]] virtual bool CheckForLOS(const engine::Transform& caster, const engine::Transform& target,
                                           engine::LayerMask ignoreLayer,
                                           const std::vector<std::string>& layers) = 0;
};

}  // namespace tarnwell::core
