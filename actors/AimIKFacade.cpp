/*
 * Drives a set of inverse-kinematics solvers as one rig and decides when each of them runs. Start
 * turns their automatic updates off and hooks the end of the full-body pass; LateUpdate then
 * measures the animated grip, solves the aim and passes the resulting hand positions to the
 * full-body solver, and the hook restores the left hand's rotation. The setters share AimSolver,
 * which looks the aim solver up once and keeps its original axis.
 */
#include "actors/AimIKFacade.h"

#include "engine/physics/Collider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace tarnwell::actors {

void AimIKFacade::Start() {
    engine::AimIK* aim = AimSolver();
    if (aim == nullptr)
        return;
    // LateUpdate calls the solvers by hand. With automatic updates left on, they would also solve
    // at moments outside that order.
    aim->SetAutoUpdate(false);
    if (engine::LimbIK* fullBody = ik.Get()) {
        fullBody->SetAutoUpdate(false);
        if (engine::LookIK* lookSolver = look.Get())
            lookSolver->SetAutoUpdate(false);
        // The solver may outlive the facade: the step holds a handle, not the facade itself.
        fullBody->onPostUpdate.push_back([self = engine::Handle<AimIKFacade>(this)] {
            if (AimIKFacade* facade = self.Get())
                facade->AfterFullBody();
        });
    }
    // Only target and weight are reset. An aim transform and axis chosen before Start stay as they
    // are, though the look's target is cleared along with the aim's.
    SetTarget(nullptr);
    SetIKPositionWeight(0);
}

void AimIKFacade::LateUpdate() {
    engine::LimbIK* fullBody = ik.Get();
    engine::AimIK* aim = aim_.Get();
    if (fullBody == nullptr || aim == nullptr)
        return;
    engine::Transform* left = fullBody->LeftHandBone();
    engine::Transform* right = fullBody->RightHandBone();
    if (left == nullptr || right == nullptr)
        return;

    // The grip as animated: the left hand in the right hand's space.
    const glm::vec3 leftInRight = glm::vec3(right->WorldToLocalMatrix() * glm::vec4(left->Position(), 1.0f));
    // Must be taken before the aim moves the arms. With both hands turned about one axis, right at
    // 30 degrees and left at 50, this holds 20; if aiming brings the right hand to 70,
    // AfterFullBody sets the left to 90.
    leftHandRotationRelative_ = glm::inverse(right->Rotation()) * left->Rotation();

    engine::LookIK* lookSolver = look.Get();
    if (lookSolver != nullptr)
        lookSolver->SetIKPosition(aim->IKPosition());
    aim->UpdateSolver();

    // The matrix is read again after the aim solve, so the offset measured earlier now lands
    // beside the right hand's new position.
    fullBody->leftHand.position = glm::vec3(right->LocalToWorldMatrix() * glm::vec4(leftInRight, 1.0f));
    fullBody->leftHand.positionWeight = 1.0f;
    // The right hand is pinned where the aim left it, at full weight, so that the full-body pass
    // does not drag it away while reaching with the left.
    fullBody->rightHand.position = right->Position();
    fullBody->rightHand.positionWeight = 1.0f;
    fullBody->rightArmMaintainRotationWeight = 1.0f;
    fullBody->UpdateSolver();
    if (lookSolver != nullptr)
        lookSolver->UpdateSolver();
}

engine::AimIK* AimIKFacade::AimSolver() {
    // Looked up at the first call, which may come before Start: a weapon wielded in the frame
    // the character was made in is aimed through all the same.
    if (!aimLookedUp_) {
        // The axis is saved here because SetTransform overwrites it on the solver, and needs the
        // original back when its target is null.
        aim_ = Owner().GetComponent<engine::AimIK>();
        if (aim_.Get() != nullptr)
            templateAxis_ = aim_->axis;
        // Set even when nothing was found, so the search is not repeated and an aim solver added
        // later is not picked up.
        aimLookedUp_ = true;
    }
    return aim_.Get();
}

void AimIKFacade::AfterFullBody() {
    engine::LimbIK* fullBody = ik.Get();
    if (fullBody == nullptr)
        return;
    engine::Transform* left = fullBody->LeftHandBone();
    engine::Transform* right = fullBody->RightHandBone();
    if (left != nullptr && right != nullptr)
        left->SetRotation(right->Rotation() * leftHandRotationRelative_);
}

void AimIKFacade::SetTransform(engine::GameObject* target) {
    engine::AimIK* aim = AimSolver();
    if (aim == nullptr)
        return;
    aim->SetAimTransform(target);
    aim->axis = target != nullptr ? kAimPointAxis : templateAxis_;
    if (engine::LookIK* lookSolver = look.Get())
        lookSolver->SetTarget(target);
}

void AimIKFacade::SetIKPositionWeight(int weight) {
    if (engine::AimIK* aim = AimSolver())
        aim->SetIKPositionWeight(static_cast<float>(weight));
}

void AimIKFacade::SetIKPosition(const glm::vec3& point) {
    engine::AimIK* aim = AimSolver();
    if (aim == nullptr)
        return;
    aim->SetIKPosition(point);
    if (engine::LookIK* lookSolver = look.Get())
        lookSolver->SetIKPosition(point);
}

void AimIKFacade::SetTarget(engine::GameObject* target) {
    engine::AimIK* aim = AimSolver();
    if (aim == nullptr)
        return;
    aim->SetTarget(target);
    if (engine::LookIK* lookSolver = look.Get())
        lookSolver->SetTarget(target);
    if (engine::RecoilIK* kick = recoil.Get()) {
        // Both ends of the link change together: the aim solver gets the recoil pointer or null,
        // and the recoil gets the matching flag.
        aim->LinkRecoil(target != nullptr ? kick : nullptr);
        kick->SetLinked(target != nullptr);
    }
}

void AimIKFacade::DoRecoil(float magnitude) {
    if (AimSolver() == nullptr)
        return;
    if (engine::RecoilIK* kick = recoil.Get())
        kick->Fire(magnitude);
}

void AimIKFacade::Hit(engine::Collider* collider, const glm::vec3& force, const glm::vec3& point) {
    if (AimSolver() == nullptr)
        return;
    if (engine::HitReactionIK* reaction = hitReaction.Get())
        reaction->Hit(collider != nullptr ? &collider->Owner() : nullptr, force, point);
}

void AimIKFacade::Disable() {
    if (engine::AimIK* aim = AimSolver())
        aim->SetEnabled(false);
}

// Solves the aim alone. The hand effectors and the look are not touched, so the grip correction of
// LateUpdate does not happen here.
void AimIKFacade::UpdateIk() {
    if (engine::AimIK* aim = AimSolver())
        aim->UpdateSolver();
}

}  // namespace tarnwell::actors
