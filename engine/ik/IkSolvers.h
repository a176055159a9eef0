#pragma once
// The humanoid solvers behind the aim rig. Each works on bones named by path from its object,
// after animation, and only when run: by the IkSystem (PostAnimation phase) while its
// `autoUpdate` is on, or by whoever switched that off and calls UpdateSolver itself (the aim rig
// facade runs aim, limbs and look in its own order). A solver whose bones are missing does nothing.

#include "engine/ik/IkChain.h"
#include "engine/scene/Component.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Handle.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <functional>
#include <string>
#include <vector>

namespace engine {

class IkSystem;
class RecoilIK;

/// The solver's common switch and its registration with the IkSystem.
class IkSolver : public Component {
public:
    /// On: the IkSystem runs the solver every frame after animation.
    bool autoUpdate = true;
    [[nodiscard]] bool AutoUpdate() const { return autoUpdate; }
    void SetAutoUpdate(bool on) { autoUpdate = on; }

    virtual void UpdateSolver() = 0;
    void OnEnable() override;
    void OnDisable() override;
    ~IkSolver() override;

private:
    IkSystem* system_ = nullptr;
};

/// Turns a chain (spine bones, then the arm) so that an aimed transform points at a target
/// transform, else at a world point, with a weight.
class AimIK final : public IkSolver {
public:
    /// The aimed transform by path (used until SetAimTransform gives one).
    std::string aimTransform;
    /// The aimed transform's local axis that should point at the target.
    glm::vec3 axis{0, 0, 1};
    std::vector<std::string> bones;
    std::vector<float> weights;
    int iterations = 2;

    void SetAimTransform(GameObject* aimed) { aimed_ = aimed; }
    [[nodiscard]] GameObject* AimTransform();
    void SetTarget(GameObject* target) { target_ = target; }
    [[nodiscard]] GameObject* Target() const { return target_.Get(); }
    void SetIKPosition(const glm::vec3& point) { ikPosition_ = point; }
    [[nodiscard]] const glm::vec3& IKPosition() const { return ikPosition_; }
    void SetIKPositionWeight(float weight) { ikPositionWeight_ = weight; }
    [[nodiscard]] float IKPositionWeight() const { return ikPositionWeight_; }
    /// The point aimed at: the target's position when there is one, else the IK position.
    [[nodiscard]] glm::vec3 AimPoint() const;

    /// A recoil applied on top of every solve while linked (null unlinks the one linked).
    void LinkRecoil(RecoilIK* recoil);
    [[nodiscard]] RecoilIK* LinkedRecoil() const { return recoil_.Get(); }

    void UpdateSolver() override;

private:
    Handle<GameObject> aimed_;
    Handle<GameObject> target_;
    glm::vec3 ikPosition_{0.0f};
    float ikPositionWeight_ = 0.0f;
    Handle<RecoilIK> recoil_;
    IkChain chain_;
};

/// Hand effectors on two-bone arms: each hand is pulled to its effector's position and turned to
/// its rotation by weight; the right arm can keep the hand's world rotation it had before.
class LimbIK final : public IkSolver {
public:
    struct Effector {
        glm::vec3 position{0.0f};
        float positionWeight = 0.0f;
        glm::quat rotation{1, 0, 0, 0};
        float rotationWeight = 0.0f;
    };

    /// Upper arm, forearm, hand.
    std::vector<std::string> leftArm;
    std::vector<std::string> rightArm;
    Effector leftHand;
    Effector rightHand;
    /// 0..1: how much the right hand keeps the world rotation it had before the solve.
    float rightArmMaintainRotationWeight = 0.0f;

    [[nodiscard]] Transform* LeftHandBone();
    [[nodiscard]] Transform* RightHandBone();
    /// Runs after every solve, in order.
    std::vector<std::function<void()>> onPostUpdate;

    void UpdateSolver() override;

private:
    void Bind();
    void Solve(const IkChain& arm, const Effector& effector, float maintainRotation);
    IkChain left_;
    IkChain right_;
};

/// Turns spine bones and then the head towards a target or a point; until it has one of them it
/// leaves the pose alone.
class LookIK final : public IkSolver {
public:
    std::string head;
    std::vector<std::string> spine;
    std::vector<float> weights;
    /// The head's local axis that looks.
    glm::vec3 axis{0, 0, 1};
    float clampDegrees = 70.0f;

    void SetTarget(GameObject* target) { target_ = target; }
    [[nodiscard]] GameObject* Target() const { return target_.Get(); }
    void SetIKPosition(const glm::vec3& point) {
        ikPosition_ = point;
        hasPoint_ = true;
    }
    [[nodiscard]] const glm::vec3& IKPosition() const { return ikPosition_; }
    void SetIKPositionWeight(float weight) { weight_ = weight; }
    [[nodiscard]] float IKPositionWeight() const { return weight_; }

    void UpdateSolver() override;

private:
    Handle<GameObject> target_;
    glm::vec3 ikPosition_{0.0f};
    bool hasPoint_ = false;
    float weight_ = 1.0f;
    IkChain spine_;
    IkChain head_;
    std::vector<float> headWeight_{1.0f};
};

/// A short upward kick of the aiming bones that dies away. While linked to an aim solver it is
/// applied by that solver on top of the aim; otherwise by the IkSystem after animation.
class RecoilIK final : public IkSolver {
public:
    std::vector<std::string> bones;
    std::vector<float> weights;
    /// Degrees of kick per unit of magnitude, and the largest kick.
    float degreesPerMagnitude = 4.0f;
    float maxDegrees = 25.0f;
    /// Seconds for the kick to fall to a third.
    float recoverTime = 0.15f;

    /// Adds a kick (weapon firing passes its recoil).
    void Fire(float magnitude);
    [[nodiscard]] float CurrentDegrees() const { return kick_; }
    /// Lets the kick die away by `deltaSeconds`.
    void Tick(float deltaSeconds);
    /// Turns the bones by the current kick.
    void Apply();
    [[nodiscard]] bool Linked() const { return linked_; }
    void SetLinked(bool linked) { linked_ = linked; }

    void UpdateSolver() override { Apply(); }

private:
    float kick_ = 0.0f;
    bool linked_ = false;
    IkChain chain_;
};

/// A short push of the hit bone's chain along the force, fading in and out.
class HitReactionIK final : public IkSolver {
public:
    /// Bone chains by path, root first; a hit moves the chain that holds the hit bone, else the
    /// one whose bones lie nearest the point.
    std::vector<std::vector<std::string>> chains;
    float duration = 0.3f;
    float degreesPerForce = 3.0f;
    float maxDegrees = 30.0f;

    /// `hitObject` is the collider's object (null: the nearest chain to `point`).
    void Hit(GameObject* hitObject, const glm::vec3& force, const glm::vec3& point);
    [[nodiscard]] bool Active() const { return elapsed_ < duration && active_ >= 0; }
    void Tick(float deltaSeconds) { elapsed_ += deltaSeconds; }
    void UpdateSolver() override;

private:
    void Bind();
    std::vector<IkChain> bound_;
    int active_ = -1;
    float elapsed_ = 0.0f;
    glm::vec3 axis_{1, 0, 0};
    float degrees_ = 0.0f;
};

/// Registers the solvers' components with their fields.
void RegisterIkComponents(ComponentRegistry& registry);

}  // namespace engine
