/*
 * Turns character bones on top of the animated pose. Each solver finds its bones by path when
 * first needed, then turns them in UpdateSolver, run by the IkSystem or by whoever calls it
 * directly. Recoil and hit reactions are spread over frames: Fire and Hit only record a kick or
 * push, Tick ages it, and Apply or UpdateSolver turns the bones by what is left. A linked RecoilIK
 * is applied at the end of its AimIK's solve.
 */
#include "engine/ik/IkSolvers.h"

#include "engine/ik/IkSystem.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/World.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

// ----- IkSolver -----

void IkSolver::OnEnable() {
    // Without an IkSystem in the world the solver is listed nowhere, and only a direct
    // UpdateSolver call runs it.
    system_ = GetWorld().FindModule<IkSystem>();
    if (system_ != nullptr)
        system_->Add(*this);
}

void IkSolver::OnDisable() {
    if (system_ != nullptr)
        system_->Remove(*this);
    system_ = nullptr;
}

// Covers destruction without a prior OnDisable, which would have left `system_` null. The derived
// part is already gone here, so Remove can match only by the IkSolver address.
IkSolver::~IkSolver() {
    if (system_ != nullptr)
        system_->Remove(*this);
}

// ----- AimIK -----

GameObject* AimIK::AimTransform() {
    // An object from SetAimTransform wins while it exists. With an empty handle the path is
    // searched again on each call, also after a failed search.
    if (aimed_.Get() == nullptr && !aimTransform.empty())
        aimed_ = Owner().Find(aimTransform);
    return aimed_.Get();
}

glm::vec3 AimIK::AimPoint() const {
    const GameObject* target = target_.Get();
    return target != nullptr ? target->GetTransform().Position() : ikPosition_;
}

void AimIK::LinkRecoil(RecoilIK* recoil) {
    // Clearing the old link before setting the new one keeps a recoil linked when it is linked
    // twice in a row.
    if (RecoilIK* previous = recoil_.Get())
        previous->SetLinked(false);
    recoil_ = recoil;
    if (recoil != nullptr)
        recoil->SetLinked(true);
}

void AimIK::UpdateSolver() {
    if (!chain_.Bound())
        chain_.Bind(Owner(), bones, "AimIK");
    GameObject* aimed = AimTransform();
    if (aimed != nullptr)
        AimChain(chain_, weights, aimed->GetTransform(), axis, AimPoint(),
                 std::clamp(ikPositionWeight_, 0.0f, 1.0f), iterations);
    // Comes after the aim, which would otherwise turn the kick away again; it runs even when no
    // aimed transform was found.
    if (RecoilIK* recoil = recoil_.Get())
        recoil->Apply();
}

// ----- LimbIK -----

void LimbIK::Bind() {
    left_.Bind(Owner(), leftArm, "LimbIK");
    right_.Bind(Owner(), rightArm, "LimbIK");
}

Transform* LimbIK::LeftHandBone() {
    if (!left_.Bound())
        Bind();
    return left_.At(2);
}

Transform* LimbIK::RightHandBone() {
    if (!right_.Bound())
        Bind();
    return right_.At(2);
}

void LimbIK::Solve(const IkChain& arm, const Effector& effector, float maintainRotation) {
    Transform* upper = arm.At(0);
    Transform* middle = arm.At(1);
    Transform* hand = arm.At(2);
    if (upper == nullptr || middle == nullptr || hand == nullptr)
        return;
    // Taken before the bend, which carries the hand round with the forearm.
    const glm::quat handBefore = hand->Rotation();
    const float w = std::clamp(effector.positionWeight, 0.0f, 1.0f);
    // The goal slides from the hand's current position towards the effector: at weight 0.25, an
    // effector 0.4 away asks for a move of 0.1. At 0 the arm is not bent at all.
    if (w > 0.0f)
        SolveTwoBone(*upper, *middle, *hand, glm::mix(hand->Position(), effector.position, w));
    if (effector.rotationWeight > 0.0f)
        hand->SetRotation(
            glm::slerp(hand->Rotation(), effector.rotation, std::min(effector.rotationWeight, 1.0f)));
    // Last, so it outranks the effector's rotation: at 1 the hand returns fully to `handBefore`.
    if (maintainRotation > 0.0f)
        hand->SetRotation(glm::slerp(hand->Rotation(), handBefore, std::min(maintainRotation, 1.0f)));
}

void LimbIK::UpdateSolver() {
    if (!left_.Bound() || !right_.Bound())
        Bind();
    Solve(left_, leftHand, 0.0f);
    Solve(right_, rightHand, rightArmMaintainRotationWeight);
    for (const auto& step : onPostUpdate) step();
}

// ----- LookIK -----

void LookIK::UpdateSolver() {
    if (!head_.Bound()) {
        head_.Bind(Owner(), {head}, "LookIK");
        spine_.Bind(Owner(), spine, "LookIK");
    }
    Transform* headBone = head_.At(0);
    if (headBone == nullptr)
        return;
    const GameObject* target = target_.Get();
    // Without this check a new solver would turn the head towards the world origin, the default of
    // `ikPosition_`.
    if (target == nullptr && !hasPoint_)
        return;
    const glm::vec3 point = target != nullptr ? target->GetTransform().Position() : ikPosition_;
    const float w = std::clamp(weight_, 0.0f, 1.0f);
    // The spine takes its share first and the head then turns through what remains; both calls
    // steer the head's own axis.
    AimChain(spine_, weights, *headBone, axis, point, w, 1, clampDegrees);
    AimChain(head_, headWeight_, *headBone, axis, point, w, 1, clampDegrees);
}

// ----- RecoilIK -----

void RecoilIK::Fire(float magnitude) {
    if (!std::isfinite(magnitude))
        return;
    // The sign of the magnitude is ignored. With the defaults, magnitude 2 adds 8 degrees, and
    // quick shots pile up to 25 at most.
    kick_ = std::min(kick_ + std::abs(magnitude) * degreesPerMagnitude, maxDegrees);
}

void RecoilIK::Tick(float deltaSeconds) {
    if (kick_ <= 0.0f)
        return;
    // Exponential decay gives the same result in one long step or many short ones: by default 8
    // degrees fall to about 2.9 in 0.15 s. The floor on `recoverTime` avoids dividing by zero.
    kick_ *= std::exp(-deltaSeconds / std::max(recoverTime, 1e-3f));
    // The decay alone would never end; cutting it to 0 lets Tick and Apply return early.
    if (kick_ < 0.01f)
        kick_ = 0.0f;
}

void RecoilIK::Apply() {
    if (kick_ <= 0.0f)
        return;
    if (!chain_.Bound())
        chain_.Bind(Owner(), bones, "RecoilIK");
    // Muzzle up: a turn about the character's right axis that lifts its forward.
    const glm::quat kick = glm::angleAxis(glm::radians(-kick_), GetTransform().Right());
    for (size_t i = 0; i < chain_.Size(); ++i) {
        // Bones beyond the end of `weights` take the full kick.
        if (Transform* bone = chain_.At(i))
            RotateBy(*bone, kick, i < weights.size() ? weights[i] : 1.0f);
    }
}

// ----- HitReactionIK -----

void HitReactionIK::Bind() {
    bound_.clear();
    for (const auto& paths : chains) {
        bound_.emplace_back();
        bound_.back().Bind(Owner(), paths, "HitReactionIK");
    }
}

// Only records the reaction; UpdateSolver moves the bones. A new hit replaces one still running
// and starts its time again.
void HitReactionIK::Hit(GameObject* hitObject, const glm::vec3& force, const glm::vec3& point) {
    if (bound_.size() != chains.size())
        Bind();
    const float strength = glm::length(force);
    // A zero or non-finite force has no usable direction, and `strength` is a divisor below.
    if (!std::isfinite(strength) || strength <= 1e-6f || bound_.empty())
        return;
    int best = -1;
    float nearest = std::numeric_limits<float>::max();
    for (size_t c = 0; c < bound_.size() && best < 0; ++c) {
        for (size_t i = 0; i < bound_[c].Size(); ++i) {
            Transform* bone = bound_[c].At(i);
            if (bone == nullptr)
                continue;
            if (hitObject != nullptr && (&bone->Owner() == hitObject || hitObject->IsChildOf(bone->Owner())))
                best = static_cast<int>(c);
            const float d = glm::length(bone->Position() - point);
            if (hitObject == nullptr && d < nearest) {
                nearest = d;
                best = static_cast<int>(c);
            }
        }
    }
    if (best < 0)
        best = 0;
    // Tip the chain over, away from where the force came from.
    glm::vec3 axis = glm::cross(glm::vec3(0, 1, 0), force / strength);
    // A force straight up or down makes the cross product vanish, and normalizing it would give no
    // valid axis. For comparison, a force along +Z gives the axis +X.
    if (glm::dot(axis, axis) < 1e-6f)
        axis = GetTransform().Right();
    axis_ = glm::normalize(axis);
    // With the defaults a force of 4 gives 12 degrees; from 10 upwards the cap of 30 holds.
    degrees_ = std::min(strength * degreesPerForce, maxDegrees);
    active_ = best;
    elapsed_ = 0.0f;
}

void HitReactionIK::UpdateSolver() {
    if (!Active())
        return;
    // Half a sine wave: no push at the start, the full one halfway (0.15 s of 0.3), none at the
    // end, so the pose neither jumps in nor out.
    const float curve = std::sin(glm::pi<float>() * std::clamp(elapsed_ / duration, 0.0f, 1.0f));
    const IkChain& chain = bound_[static_cast<size_t>(active_)];
    const glm::quat push = glm::angleAxis(glm::radians(degrees_ * curve), axis_);
    for (size_t i = 0; i < chain.Size(); ++i) {
        // The share grows from root to tip: in a chain of three bones 1/3, 2/3 and 1.
        if (Transform* bone = chain.At(i))
            RotateBy(*bone, push, static_cast<float>(i + 1) / static_cast<float>(chain.Size()));
    }
}

// Targets, effectors and IK position weights are not registered, so code has to set them; AimIK's
// weight starts at 0.
void RegisterIkComponents(ComponentRegistry& registry) {
    registry.Register<AimIK>("AimIK")
        .Property("autoUpdate", &IkSolver::AutoUpdate, &IkSolver::SetAutoUpdate)
        .Field("aimTransform", &AimIK::aimTransform)
        .Field("axis", &AimIK::axis)
        .Field("bones", &AimIK::bones)
        .Field("weights", &AimIK::weights)
        .Field("iterations", &AimIK::iterations);
    registry.Register<LimbIK>("LimbIK")
        .Property("autoUpdate", &IkSolver::AutoUpdate, &IkSolver::SetAutoUpdate)
        .Field("leftArm", &LimbIK::leftArm)
        .Field("rightArm", &LimbIK::rightArm)
        .Field("rightArmMaintainRotationWeight", &LimbIK::rightArmMaintainRotationWeight);
    registry.Register<LookIK>("LookIK")
        .Property("autoUpdate", &IkSolver::AutoUpdate, &IkSolver::SetAutoUpdate)
        .Field("head", &LookIK::head)
        .Field("spine", &LookIK::spine)
        .Field("weights", &LookIK::weights)
        .Field("axis", &LookIK::axis)
        .Field("clampDegrees", &LookIK::clampDegrees);
    registry.Register<RecoilIK>("RecoilIK")
        .Property("autoUpdate", &IkSolver::AutoUpdate, &IkSolver::SetAutoUpdate)
        .Field("bones", &RecoilIK::bones)
        .Field("weights", &RecoilIK::weights)
        .Field("degreesPerMagnitude", &RecoilIK::degreesPerMagnitude)
        .Field("maxDegrees", &RecoilIK::maxDegrees)
        .Field("recoverTime", &RecoilIK::recoverTime);
    registry.Register<HitReactionIK>("HitReactionIK")
        .Property("autoUpdate", &IkSolver::AutoUpdate, &IkSolver::SetAutoUpdate)
        .Field("chains", &HitReactionIK::chains)
        .Field("duration", &HitReactionIK::duration)
        .Field("degreesPerForce", &HitReactionIK::degreesPerForce)
        .Field("maxDegrees", &HitReactionIK::maxDegrees);
}

}  // namespace engine
