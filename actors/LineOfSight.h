#pragma once
// Line of sight over the world's physics: bound once per level scene.

#include "core/contracts/actors/ILineOfSight.h"
#include "engine/di/Inject.h"

namespace engine {
class World;
}  // namespace engine

namespace tarnwell::actors {

class LineOfSight final : public core::ILineOfSight {
public:
    using Inject = engine::Deps<engine::Borrowed<engine::World>>;
    explicit LineOfSight(engine::World& world);

    /// True as well when the world has no physics (nothing can block the line).
    [[nodiscard]] bool CheckForLOS(const engine::Transform& caster, const engine::Transform& target,
                                   engine::LayerMask ignoreLayer,
                                   const std::vector<std::string>& layers) override;

private:
    engine::World& world_;
};

}  // namespace tarnwell::actors
