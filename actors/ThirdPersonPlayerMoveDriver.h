#pragma once
// A second move driver for the player, made from the same arguments and moving exactly as
// PlayerMoveDriver does (it hands every call to one). Nothing composes it yet; a character is
// given it through Movable::Init.

#include "actors/PlayerMoveDriver.h"

namespace tarnwell::actors {

class ThirdPersonPlayerMoveDriver final : public core::IMoveDriver {
public:
    /// Reads Speed and TurnSpeed of `config` and keeps neither the configuration nor a reference
    /// to it; throws the configuration error when either is missing or not a number.
    ThirdPersonPlayerMoveDriver(
        engine::Handle<engine::CharacterController> characterController,
        const core::IPrefabConfiguration& config,
        std::shared_ptr<core::IPrefabConfigurationProvider> configProvider,
        std::shared_ptr<core::IAddressedAnimationClipRepository> animationClipRepository);

    void Move(const glm::vec3& destination, engine::GameObject& movable, engine::Animator* animator) override;
    /// True when the last destination had a non-zero x or y.
    [[nodiscard]] bool IsMoving() const override;

    [[nodiscard]] float Speed() const { return driver_.Speed(); }
    [[nodiscard]] float TurnSpeed() const { return driver_.TurnSpeed(); }

private:
    PlayerMoveDriver driver_;
};

}  // namespace tarnwell::actors
