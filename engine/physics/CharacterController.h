#pragma once
// An upright capsule moved only by Move: it slides along walls, climbs steps up to its step
// offset and slopes up to its slope limit, and never passes through solid colliders (bodies
// included; it does not push them). It is a collider too: triggers see it, and what it touches
// while moving raises OnCollisionEnter on both parties after the next step.
// A Rigidbody on the same object follows the controller's moves and is never swept against.

#include "engine/physics/Collider.h"
#include "engine/scene/Handle.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

/// Which sides touched something during the last Move, as bits.
struct CollisionFlags {
    static constexpr int None = 0;
    static constexpr int Sides = 1;
    static constexpr int Above = 2;
    static constexpr int Below = 4;
};

class CharacterController final : public Collider {
public:
    CharacterController();
    ~CharacterController() override;

    [[nodiscard]] float Radius() const { return radius_; }
    void SetRadius(float radius);
    /// End to end, caps included.
    [[nodiscard]] float Height() const { return height_; }
    void SetHeight(float height);
    /// Degrees from the horizontal, 0..180.
    [[nodiscard]] float SlopeLimit() const { return slopeLimit_; }
    void SetSlopeLimit(float degrees);
    [[nodiscard]] float StepOffset() const { return stepOffset_; }
    void SetStepOffset(float offset);
    /// The gap kept to surfaces.
    [[nodiscard]] float SkinWidth() const { return skinWidth_; }
    void SetSkinWidth(float width);
    /// Moves shorter than this are not made.
    [[nodiscard]] float MinMoveDistance() const { return minMoveDistance_; }
    void SetMinMoveDistance(float distance);

    /// Moves the object by `displacement` (world), as far as the world lets it; returns the
    /// CollisionFlags of what it touched. A non-finite displacement is refused (logged).
    int Move(const glm::vec3& displacement);
    [[nodiscard]] bool IsGrounded() const { return (flags_ & CollisionFlags::Below) != 0; }
    [[nodiscard]] int Flags() const { return flags_; }
    /// The displacement actually made by the last Move, per second of the frame clock.
    [[nodiscard]] const glm::vec3& Velocity() const { return velocity_; }
    [[nodiscard]] bool IsCharacterController() const override { return true; }

protected:
    [[nodiscard]] std::unique_ptr<btCollisionShape> MakeShape(const glm::vec3& scale) const override;
    [[nodiscard]] Bounds LocalBounds() const override;
    [[nodiscard]] bool JoinsBody() const override { return false; }

private:
    friend class PhysicsWorld;
    void Positive(float value, float& field, const char* name, bool allowZero);

    float radius_ = 0.5f;
    float height_ = 2.0f;
    float slopeLimit_ = 45.0f;
    float stepOffset_ = 0.3f;
    float skinWidth_ = 0.08f;
    float minMoveDistance_ = 0.001f;
    int flags_ = CollisionFlags::None;
    glm::vec3 velocity_{0.0f};
    // Colliders touched by the last Move that moved: reported as contacts after the next step.
    struct Touch {
        Handle<Collider> other;
        glm::vec3 point{0.0f};
        glm::vec3 normal{0.0f};
    };
    std::vector<Touch> touches_;
};

}  // namespace engine
