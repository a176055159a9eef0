/*
 * Holds a body's settings and forwards them to its Bullet body while it takes part in a physics
 * world. Setters check their input first and keep the old value on refusal; mass and kinematic
 * changes then have the world rebuild the body, while drag, gravity and constraints only have it
 * reapply motion properties. Without a Bullet body, velocities are kept in fields, which the
 * getters fall back to. Enabling joins the world; disabling or destruction leaves it.
 */
#include "engine/physics/Rigidbody.h"

#include "engine/log/Log.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

#include <btBulletDynamicsCommon.h>

#include <fmt/format.h>

namespace engine {

using namespace physics_detail;

namespace {

void RefuseValue(const Rigidbody& body, const char* field, const std::string& value) {
    Log::Warning("Physics: \"{0}\": Rigidbody refused {1} = {2}", body.Owner().Name(), field, value);
}
std::string Text(const glm::vec3& v) {
    return fmt::format("({}, {}, {})", v.x, v.y, v.z);
}

}  // namespace

Rigidbody::Rigidbody() = default;

Rigidbody::~Rigidbody() {
    if (world_ != nullptr)
        world_->Remove(*this);
}

bool Rigidbody::Finite(const glm::vec3& v, const char* field) const {
    // The qualified name is needed: inside the class, plain Finite finds this two-argument member
    // and hides the free function.
    if (physics_detail::Finite(v))
        return true;
    RefuseValue(*this, field, Text(v));
    return false;
}

void Rigidbody::SetMass(float mass) {
    if (!std::isfinite(mass) || mass <= 0.0f) {
        RefuseValue(*this, "mass", fmt::format("{}", mass));
        return;
    }
    mass_ = mass;
    // A kinematic body only stores the mass; the rebuild in SetIsKinematic comes when it turns
    // dynamic.
    if (world_ != nullptr && !kinematic_)
        world_->Rebuild(*this);
}

void Rigidbody::SetDrag(float drag) {
    if (!std::isfinite(drag) || drag < 0.0f) {
        RefuseValue(*this, "drag", fmt::format("{}", drag));
        return;
    }
    drag_ = drag;
    ApplyMotionProperties();
}

void Rigidbody::SetAngularDrag(float drag) {
    if (!std::isfinite(drag) || drag < 0.0f) {
        RefuseValue(*this, "angularDrag", fmt::format("{}", drag));
        return;
    }
    angularDrag_ = drag;
    ApplyMotionProperties();
}

void Rigidbody::SetUseGravity(bool use) {
    useGravity_ = use;
    ApplyMotionProperties();
}

void Rigidbody::SetIsKinematic(bool kinematic) {
    if (kinematic == kinematic_)
        return;
    kinematic_ = kinematic;
    if (world_ != nullptr)
        world_->Rebuild(*this);
}

void Rigidbody::SetCollisionDetectionModeValue(int mode) {
    // The range check keeps the cast within the four enumerators.
    if (mode < 0 || mode > 3) {
        RefuseValue(*this, "collisionDetectionMode", fmt::format("{}", mode));
        return;
    }
    detection_ = static_cast<CollisionDetectionMode>(mode);
}

void Rigidbody::SetConstraints(int constraints) {
    // FreezeAll is 126, so 14 passes, while 1 or 128 leaves a bit over and is refused whole.
    if ((constraints & ~RigidbodyConstraints::FreezeAll) != 0) {
        RefuseValue(*this, "constraints", fmt::format("{}", constraints));
        return;
    }
    constraints_ = constraints;
    ApplyMotionProperties();
    // Newly frozen axes lose their speed at once: freezing Y turns (3, -2, 1) into (3, 0, 1).
    if (body_)
        body_->setLinearVelocity(body_->getLinearVelocity() * ToBt(LinearFactor()));
}

glm::vec3 Rigidbody::LinearFactor() const {
    return {(constraints_ & RigidbodyConstraints::FreezePositionX) ? 0.0f : 1.0f,
            (constraints_ & RigidbodyConstraints::FreezePositionY) ? 0.0f : 1.0f,
            (constraints_ & RigidbodyConstraints::FreezePositionZ) ? 0.0f : 1.0f};
}

void Rigidbody::ApplyMotionProperties() {
    if (world_ != nullptr)
        world_->ApplyMotion(*this);
}

glm::vec3 Rigidbody::Velocity() const {
    // The stored velocity is masked again on reading because constraints may have changed since it
    // was set.
    return body_ ? ToGlm(body_->getLinearVelocity()) * LinearFactor() : velocity_ * LinearFactor();
}

void Rigidbody::SetVelocity(const glm::vec3& velocity) {
    if (!Finite(velocity, "velocity"))
        return;
    // Bullet moves a body by its velocity even along frozen axes; keep those at zero.
    velocity_ = velocity * LinearFactor();
    if (body_) {
        body_->setLinearVelocity(ToBt(velocity_));
        // Setting zero does not wake a sleeping body.
        if (velocity_ != glm::vec3(0.0f))
            body_->activate(true);
    }
}

glm::vec3 Rigidbody::AngularVelocity() const {
    return body_ ? ToGlm(body_->getAngularVelocity()) : angularVelocity_;
}

void Rigidbody::SetAngularVelocity(const glm::vec3& velocity) {
    if (!Finite(velocity, "angularVelocity"))
        return;
    angularVelocity_ = velocity;
    if (body_) {
        // The field keeps the value as given; only the Bullet body's copy is cut by its angular
        // factor.
        body_->setAngularVelocity(ToBt(velocity) * body_->getAngularFactor());
        body_->activate(true);
    }
}

void Rigidbody::AddForce(const glm::vec3& force, ForceMode mode) {
    // The finite check comes first, so a bad force is logged even when there is no body to push.
    if (!Finite(force, "force") || !body_ || kinematic_)
        return;
    // Bullet's apply calls do not wake a body, and a sleeping one would not move.
    body_->activate(true);
    if (mode == ForceMode::Impulse) {
        // An impulse changes velocity immediately: 10 on a mass of 2 adds 5 m/s. A force instead
        // accumulates until the world steps.
        body_->applyCentralImpulse(ToBt(force));
    } else {
        body_->applyCentralForce(ToBt(force));
    }
}

void Rigidbody::AddExplosionForce(float force, const glm::vec3& origin, float radius, float upwardsModifier,
                                  ForceMode mode) {
    if (!std::isfinite(force) || !std::isfinite(radius) || radius < 0.0f || !std::isfinite(upwardsModifier)) {
        RefuseValue(*this, "explosion",
                    fmt::format("force {} radius {} upwards {}", force, radius, upwardsModifier));
        return;
    }
    if (!Finite(origin, "explosion origin") || !body_ || kinematic_)
        return;
    btVector3 lo, hi;
    body_->getAabb(lo, hi);
    const glm::vec3 centre = ToGlm(body_->getWorldTransform().getOrigin());
    // Clamping the origin into the body's bounding box gives the box's nearest point. An origin
    // inside the box is its own nearest point, so the distance is 0 and the push has full
    // strength.
    const glm::vec3 nearest = glm::clamp(origin, ToGlm(lo), ToGlm(hi));
    const float distance = glm::length(nearest - origin);
    if (radius > 0.0f && distance > radius)
        return;
    // Pushing from below the blast lifts the body as well as throwing it.
    const glm::vec3 from = origin - glm::vec3(0.0f, upwardsModifier, 0.0f);
    // The direction runs to the centre, not to the nearest point. With the origin at zero, a
    // modifier of 2 and the centre at (2, 0, 0), it is (2, 2, 0), a push 45 degrees upwards.
    glm::vec3 direction = centre - from;
    const float length = glm::length(direction);
    // A centre that coincides with the lowered origin gives no direction to normalise, so the push
    // goes straight up.
    direction = length > 1e-6f ? direction / length : glm::vec3(0.0f, 1.0f, 0.0f);
    // Force 100 with radius 10 at distance 4 gives 60, and at distance 10 gives 0. Radius 0 skips
    // the division.
    const float strength = radius > 0.0f ? force * (1.0f - distance / radius) : force;
    AddForce(direction * strength, mode);
}

glm::vec3 Rigidbody::Position() const {
    return body_ ? ToGlm(body_->getWorldTransform().getOrigin()) : GetTransform().Position();
}

bool Rigidbody::IsSleeping() const {
    return body_ && body_->getActivationState() == ISLAND_SLEEPING;
}

void Rigidbody::OnEnable() {
    // In a scene world without a physics module the body stays out, and AddForce then does
    // nothing.
    if (auto* world = GetWorld().FindModule<PhysicsWorld>())
        world->Add(*this);
}

void Rigidbody::OnDisable() {
    if (world_ != nullptr)
        world_->Remove(*this);
}

}  // namespace engine
