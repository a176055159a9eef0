#pragma once
// The steering input of a level: the on-screen joystick "Movement" (on the desktop it reads the
// arrow keys and WASD while no finger holds it). Without such a joystick it reads (0, 0, 0).

#include "core/contracts/actors/IInputManager.h"
#include "engine/di/Inject.h"

namespace engine {
class World;
}  // namespace engine

namespace tarnwell::actors {

class JoystickInputManager final : public core::IInputManager {
public:
    static constexpr const char* kJoystickName = "Movement";

    using Inject = engine::Deps<engine::Borrowed<engine::World>>;
    explicit JoystickInputManager(engine::World& world);

    /// (horizontal, vertical, 0) as the joystick reports them.
    [[nodiscard]] glm::vec3 GetDestination() override;

private:
    engine::World& world_;
};

/// The platform's raw virtual axes "Horizontal" and "Vertical" as (horizontal, vertical, 0);
/// (0, 0, 0) without an input module.
class AxisInputManager final : public core::IInputManager {
public:
    using Inject = engine::Deps<engine::Borrowed<engine::World>>;
    explicit AxisInputManager(engine::World& world);

    [[nodiscard]] glm::vec3 GetDestination() override;

private:
    engine::World& world_;
};

}  // namespace tarnwell::actors
