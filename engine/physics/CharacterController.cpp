// The controller moves in three sweeps of its capsule: up by the step offset (and any upward
// part of the move), along the horizontal part, sliding along what it meets (surfaces steeper
// than the slope limit are walls), then down by what it went up plus any downward part. A step
// lower than the step offset is thus stepped onto; a higher one stops the horizontal sweep.
#include "engine/physics/CharacterController.h"

#include "engine/log/Log.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

#include <btBulletDynamicsCommon.h>

#include <fmt/format.h>

#include <algorithm>

namespace engine {

using namespace physics_detail;

CharacterController::CharacterController() = default;
CharacterController::~CharacterController() = default;

void CharacterController::Positive(float value, float& field, const char* name, bool allowZero) {
    if (!std::isfinite(value) || value < 0.0f || (!allowZero && value == 0.0f)) {
        Refuse(name, fmt::format("{}", value));
        return;
    }
    field = value;
    ShapeChanged();
}

void CharacterController::SetRadius(float radius) {
    Positive(radius, radius_, "radius", false);
}
void CharacterController::SetHeight(float height) {
    Positive(height, height_, "height", true);
}
void CharacterController::SetSlopeLimit(float degrees) {
    if (!std::isfinite(degrees) || degrees < 0.0f || degrees > 180.0f) {
        Refuse("slopeLimit", fmt::format("{}", degrees));
        return;
    }
    slopeLimit_ = degrees;
}
void CharacterController::SetStepOffset(float offset) {
    Positive(offset, stepOffset_, "stepOffset", true);
}
void CharacterController::SetSkinWidth(float width) {
    Positive(width, skinWidth_, "skinWidth", true);
}
void CharacterController::SetMinMoveDistance(float distance) {
    Positive(distance, minMoveDistance_, "minMoveDistance", true);
}

std::unique_ptr<btCollisionShape> CharacterController::MakeShape(const glm::vec3& scale) const {
    const float radius = std::max(radius_ * std::max(scale.x, scale.z), 0.0005f);
    const float height = std::max(height_ * scale.y, 2.0f * radius);
    return std::make_unique<btCapsuleShape>(radius, height - 2.0f * radius);
}

Bounds CharacterController::LocalBounds() const {
    return {Center(), glm::vec3(radius_, std::max(height_ * 0.5f, radius_), radius_)};
}

int CharacterController::Move(const glm::vec3& displacement) {
    if (!Finite(displacement)) {
        Refuse("move", fmt::format("({}, {}, {})", displacement.x, displacement.y, displacement.z));
        return CollisionFlags::None;
    }
    if (world_ == nullptr) {
        // Not taking part (no physics world): nothing to collide with.
        GetTransform().Translate(displacement);
        flags_ = CollisionFlags::None;
        return flags_;
    }
    return world_->MoveController(*this, displacement);
}

int PhysicsWorld::MoveController(CharacterController& controller, const glm::vec3& displacement) {
    if (glm::length(displacement) < controller.minMoveDistance_)
        return CollisionFlags::None;
    Transform& t = controller.GetTransform();
    const glm::vec3 start = t.Position();
    const glm::vec3 offset = t.Rotation() * (t.LossyScale() * controller.Center());
    const auto* shape = static_cast<const btConvexShape*>(controller.shape_.get());
    if (shape == nullptr)
        return CollisionFlags::None;
    const glm::vec3 up(0.0f, 1.0f, 0.0f);
    const glm::quat upright(1.0f, 0.0f, 0.0f, 0.0f);
    const float skin = controller.skinWidth_;
    const LayerMask mask = matrix_.Row(controller.Owner().Layer());
    const GameObject* self = &controller.Owner();
    const float cosLimit = std::cos(glm::radians(controller.slopeLimit_));
    const bool wasGrounded = controller.IsGrounded();

    int flags = CollisionFlags::None;
    RaycastHit hit;
    glm::vec3 at = start + offset;
    auto touch = [&](int side) {
        flags |= side;
        controller.touches_.push_back({Handle<Collider>(hit.collider), hit.point, hit.normal});
    };
    // Moves along `delta` as far as allowed, keeping the skin's gap; true when something stopped
    // the move. The sweep reaches a skin further, so a surface at the gap's edge still counts.
    auto sweep = [&](const glm::vec3& delta) {
        const float length = glm::length(delta);
        if (length <= 1e-6f)
            return false;
        const glm::vec3 direction = delta / length;
        if (!Sweep(*shape, at, upright, at + direction * (length + skin), hit, mask, QueryTriggers::Ignore,
                   self)) {
            at += delta;
            return false;
        }
        const float travel = std::clamp(hit.distance - skin, 0.0f, length);
        at += direction * travel;
        return hit.distance - skin < length;
    };

    const float vertical = displacement.y;
    const glm::vec3 horizontal(displacement.x, 0.0f, displacement.z);
    const bool walking = glm::length(horizontal) > 1e-6f;
    const glm::vec3 origin = at;
    btVector3 low, high;
    shape->getAabb(btTransform::getIdentity(), low, high);
    const float feet = origin.y + low.y();

    // One try of the three sweeps; false when it ended perched on the edge of a step higher
    // than the step offset, which the try without a step avoids.
    auto attempt = [&](float stepUp) {
        at = origin;
        flags = CollisionFlags::None;
        controller.touches_.clear();
        // 1. Up: the step offset while walking, and any upward part of the move.
        const float before = at.y;
        if (sweep(up * (stepUp + std::max(0.0f, vertical))))
            touch(CollisionFlags::Above);
        const float risen = at.y - before;

        // 2. Along, sliding: walls take away the part of the move into them.
        glm::vec3 remaining = horizontal;
        for (int i = 0; i < 4 && glm::length(remaining) > 1e-5f; ++i) {
            const glm::vec3 from = at;
            if (!sweep(remaining))
                break;
            touch(CollisionFlags::Sides);
            glm::vec3 normal = hit.normal;
            if (glm::dot(normal, up) < cosLimit) {
                // Too steep to walk up: a vertical wall, so it cannot be climbed.
                normal.y = 0.0f;
                if (glm::length(normal) < 1e-5f)
                    break;
                normal = glm::normalize(normal);
            }
            glm::vec3 rest = remaining - (at - from);
            rest -= normal * glm::dot(rest, normal);
            if (glm::dot(rest, horizontal) <= 0.0f)
                break;
            remaining = rest;
        }

        // 3. Down: by what it rose plus any downward part, and by the step offset more to follow
        // the ground down a step while walking on it.
        const float fall = risen + std::max(0.0f, -vertical);
        const float reach =
            fall + (wasGrounded && walking && vertical <= 0.0f ? controller.stepOffset_ : 0.0f);
        if (reach <= 0.0f)
            return true;
        const glm::vec3 beforeDown = at;
        if (!sweep(-up * reach)) {
            at = beforeDown - up * fall;
            return true;
        }
        const bool standing = glm::dot(hit.normal, up) >= cosLimit;
        touch(standing ? CollisionFlags::Below : CollisionFlags::Sides);
        // On an edge the capsule's round bottom meets a slanted normal; what counts is how high
        // the edge stands above the feet.
        return standing || stepUp == 0.0f || hit.point.y - feet <= controller.stepOffset_ + 1e-3f;
    };
    if (!attempt(walking ? controller.stepOffset_ : 0.0f))
        attempt(0.0f);

    const glm::vec3 end = at - offset;
    t.SetPosition(end);
    // Our own object follows now, so queries and the next step see the move.
    controller.syncedPosition_ = t.Position();
    controller.syncedRotation_ = t.Rotation();
    controller.syncedVersion_ = t.WorldVersion();
    if (controller.object_) {
        controller.object_->setWorldTransform(ToBt(at, glm::quat(1.0f, 0.0f, 0.0f, 0.0f)));
        Moved(*controller.object_);
    }
    const float dt = controller.GetWorld().GetClock().DeltaTime();
    controller.velocity_ = dt > 0.0f ? (end - start) / dt : glm::vec3(0.0f);
    controller.flags_ = flags;
    return flags;
}

}  // namespace engine
