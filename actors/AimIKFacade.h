#pragma once
// The aim rig of an armed character, in front of its humanoid solvers: automatic aiming, the
// inventory and weapon firing steer it through IAimIK, the effects play flinches through
// IHitReaction. Every late frame it runs the solvers itself in a fixed order (aim, then the
// hands, then the look) so that the left hand keeps its grip on the weapon while the upper body
// aims. Every operation does nothing when the solver it needs is missing; without an aim solver
// the facade does nothing at all.

#include "core/contracts/actors/IAimIK.h"
#include "core/contracts/actors/IHitReaction.h"
#include "engine/ik/IkSolvers.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

#include <glm/gtc/quaternion.hpp>

namespace tarnwell::actors {

class AimIKFacade final : public engine::Component, public core::IAimIK, public core::IHitReaction {
public:
    /// The axis of an item's aiming point that points at the target: its barrel's forward.
    static constexpr glm::vec3 kAimPointAxis{0.0f, 0.0f, 1.0f};

    // ----- set in the template; each optional -----
    /// The full-body pass: its hand effectors and right-arm rotation keeping are driven here.
    engine::Handle<engine::LimbIK> ik;
    engine::Handle<engine::LookIK> look;
    engine::Handle<engine::RecoilIK> recoil;
    engine::Handle<engine::HitReactionIK> hitReaction;

    // ----- IAimIK -----
    /// The aimed transform, which the look follows as well. An item's aiming point aims along
    /// its forward, kAimPointAxis; none aims with the template's own transform and axis again.
    void SetTransform(engine::GameObject* target) override;
    void SetIKPositionWeight(int weight) override;
    /// The aim point of the aim and the look.
    void SetIKPosition(const glm::vec3& point) override;
    /// The target of the aim and the look; the recoil is linked to the aim while there is one.
    void SetTarget(engine::GameObject* target) override;
    void DoRecoil(float magnitude) override;

    // ----- IHitReaction -----
    void Hit(engine::Collider* collider, const glm::vec3& force, const glm::vec3& point) override;

    /// Switches the aim solver off.
    void Disable();
    /// Runs the aim solver once.
    void UpdateIk();

    /// The left hand's rotation relative to the right hand, as animated this frame.
    [[nodiscard]] const glm::quat& LeftHandRotationRelative() const { return leftHandRotationRelative_; }
    /// The aim solver on the character's object, or null.
    [[nodiscard]] engine::AimIK* Aim() const { return aim_.Get(); }

    /// Takes the solvers' own updates over and starts without aiming.
    void Start() override;
    /// Aim, then pull the hands back to their animated grip, then look.
    void LateUpdate() override;

private:
    /// After the full-body pass: the left hand turns back to its grip.
    void AfterFullBody();
    /// The character's aim solver, found at the first call; null without one.
    engine::AimIK* AimSolver();

    glm::quat leftHandRotationRelative_{1.0f, 0.0f, 0.0f, 0.0f};
    engine::Handle<engine::AimIK> aim_;
    /// The template's axis, which suits the transform the template names (a hand).
    glm::vec3 templateAxis_{0.0f, 0.0f, 1.0f};
    bool aimLookedUp_ = false;
};

}  // namespace tarnwell::actors
