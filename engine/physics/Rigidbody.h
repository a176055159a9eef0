#pragma once
// A body moved by the simulation (dynamic) or by game code (kinematic). Its shape is made of
// the solid colliders on its object and on descendants that have no nearer body. Dynamic
// bodies write their pose to the transform after each step; game code that moves the
// transform moves the body there before the next step (velocity kept).
// The body's shape collides as its own object's layer says, whatever its members' layers.
//
// Bad values (non-finite vectors, mass <= 0, negative drag) are refused with a log line that
// names the object and the field; the previous value stays.

#include "engine/scene/Component.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cstdint>
#include <memory>
#include <vector>

class btRigidBody;
class btCompoundShape;
class btCollisionShape;

namespace engine {

class Collider;
class PhysicsWorld;

enum class CollisionDetectionMode {
    Discrete = 0,
    Continuous = 1,
    ContinuousDynamic = 2,
    ContinuousSpeculative = 3
};

/// Frozen axes, as a bit set (the values the content stores).
struct RigidbodyConstraints {
    static constexpr int None = 0;
    static constexpr int FreezePositionX = 2;
    static constexpr int FreezePositionY = 4;
    static constexpr int FreezePositionZ = 8;
    static constexpr int FreezeRotationX = 16;
    static constexpr int FreezeRotationY = 32;
    static constexpr int FreezeRotationZ = 64;
    static constexpr int FreezePosition = 14;
    static constexpr int FreezeRotation = 112;
    static constexpr int FreezeAll = 126;
};

enum class ForceMode {
    /// Continuous: applied over the next step, scaled by the mass.
    Force,
    /// At once, scaled by the mass.
    Impulse,
};

class Rigidbody final : public Component {
public:
    Rigidbody();
    ~Rigidbody() override;

    [[nodiscard]] float Mass() const { return mass_; }
    void SetMass(float mass);
    [[nodiscard]] float Drag() const { return drag_; }
    void SetDrag(float drag);
    [[nodiscard]] float AngularDrag() const { return angularDrag_; }
    void SetAngularDrag(float drag);
    [[nodiscard]] bool UseGravity() const { return useGravity_; }
    void SetUseGravity(bool use);
    [[nodiscard]] bool IsKinematic() const { return kinematic_; }
    void SetIsKinematic(bool kinematic);
    [[nodiscard]] CollisionDetectionMode GetCollisionDetectionMode() const { return detection_; }
    void SetCollisionDetectionMode(CollisionDetectionMode mode) { detection_ = mode; }
    /// Data form 0..3; other values are refused (logged).
    [[nodiscard]] int CollisionDetectionModeValue() const { return static_cast<int>(detection_); }
    void SetCollisionDetectionModeValue(int mode);
    /// RigidbodyConstraints bits; bits outside FreezeAll are refused (logged).
    [[nodiscard]] int Constraints() const { return constraints_; }
    void SetConstraints(int constraints);

    /// World velocity in m/s; frozen axes read and stay 0.
    [[nodiscard]] glm::vec3 Velocity() const;
    void SetVelocity(const glm::vec3& velocity);
    /// Radians per second about the world axes.
    [[nodiscard]] glm::vec3 AngularVelocity() const;
    void SetAngularVelocity(const glm::vec3& velocity);
    /// Does nothing on a kinematic body or one not taking part.
    void AddForce(const glm::vec3& force, ForceMode mode = ForceMode::Force);
    /// A push away from `origin` (moved down by `upwardsModifier`, which lifts the body),
    /// fading linearly to nothing at `radius` from the body's nearest point; radius 0 means
    /// no fading. Bodies farther than the radius are left alone.
    void AddExplosionForce(float force, const glm::vec3& origin, float radius, float upwardsModifier = 0.0f,
                           ForceMode mode = ForceMode::Force);
    /// The body's world centre (its object's origin).
    [[nodiscard]] glm::vec3 Position() const;
    /// Whether the simulation has put the body to rest.
    [[nodiscard]] bool IsSleeping() const;

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;

    bool Finite(const glm::vec3& v, const char* field) const;
    void ApplyMotionProperties();
    [[nodiscard]] glm::vec3 LinearFactor() const;

    float mass_ = 1.0f;
    float drag_ = 0.0f;
    float angularDrag_ = 0.05f;
    bool useGravity_ = true;
    bool kinematic_ = false;
    CollisionDetectionMode detection_ = CollisionDetectionMode::Discrete;
    int constraints_ = 0;
    glm::vec3 velocity_{0.0f};  // set while not taking part, given to the body when it joins
    glm::vec3 angularVelocity_{0.0f};

    // Kept by the PhysicsWorld while the body takes part.
    PhysicsWorld* world_ = nullptr;
    std::unique_ptr<btRigidBody> body_;
    // The body it had, out of the world: made afresh in place when it joins again.
    std::unique_ptr<btRigidBody> spare_;
    // A compound; null when the one member's shape or the world's placeholder serves.
    std::unique_ptr<btCollisionShape> shape_;
    std::vector<Collider*> members_;  // by child index of the compound
    glm::vec3 syncedPosition_{0.0f};
    glm::quat syncedRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 syncedScale_{1.0f};
    int syncedLayer_ = 0;
    std::uint64_t syncedVersion_ = ~std::uint64_t{0};  // the transform's WorldVersion then
    glm::vec3 preStepVelocity_{0.0f};
    float sweepRadius_ = 0.0f;  // the smallest half thickness, for the fast-body sweep
};

}  // namespace engine
