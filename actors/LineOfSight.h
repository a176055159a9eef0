#pragma once
// Line of sight over the world's physics: bound once per level scene.

#include "core/actors/ILineOfSight.h"
#include "engine/di/Inject.h"
#include "engine/scene/World.h"

#include <memory>

namespace tarnwell::actors {

class LineOfSight final : public core::ILineOfSight {
public:
    using Inject = engine::Deps<engine::World>;
    explicit LineOfSight(std::shared_ptr<engine::World> world);

    /// True as well when the world has no physics (nothing can block the line).
    [[nodiscard]] bool CheckForLOS(const engine::Transform& caster, const engine::Transform& target,
                                   engine::LayerMask ignoreLayer,
                                   const std::vector<std::string>& layers) override;

private:
    std::shared_ptr<engine::World> world_;
};

}  // namespace tarnwell::actors
