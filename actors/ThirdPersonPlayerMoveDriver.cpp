/*
 * Forwards moving and the moving query to a PlayerMoveDriver held by value, so the last vector and
 * the turn's state live there and belong to this driver alone.
 */
#include "actors/ThirdPersonPlayerMoveDriver.h"

#include <utility>

namespace tarnwell::actors {

// The inner driver reads the configuration while it is built, so its exception ends this
// construction too.
ThirdPersonPlayerMoveDriver::ThirdPersonPlayerMoveDriver(
    engine::Handle<engine::CharacterController> characterController, const core::IPrefabConfiguration& config,
    std::shared_ptr<core::IPrefabConfigurationProvider> configProvider,
    std::shared_ptr<core::IAddressedAnimationClipRepository> animationClipRepository)
    : driver_(std::move(characterController), config, std::move(configProvider),
              std::move(animationClipRepository)) {}

void ThirdPersonPlayerMoveDriver::Move(const glm::vec3& destination, engine::GameObject& movable,
                                       engine::Animator* animator) {
    driver_.Move(destination, movable, animator);
}

bool ThirdPersonPlayerMoveDriver::IsMoving() const {
    return driver_.IsMoving();
}

}  // namespace tarnwell::actors
