#pragma once
// The base of every collider: a shape on a scene object, solid or a trigger.
//
// A solid collider belongs to the nearest enabled Rigidbody up its hierarchy and moves with it;
// without one it is static (it still follows its transform when game code moves it). A
// trigger never pushes anything: it reports OnTriggerEnter/OnTriggerExit to the components of
// both parties, and follows its own transform even when it sits under a body.
// A collider takes part while it is enabled on an active object in a world with a PhysicsWorld.

#include "engine/render/Geometry.h"
#include "engine/scene/Component.h"

#include <glm/gtc/quaternion.hpp>

#include <cstdint>
#include <memory>
#include <string_view>

class btCollisionObject;
class btCollisionShape;

namespace engine {

class PhysicsWorld;
class Rigidbody;

class Collider : public Component {
public:
    Collider();
    ~Collider() override;

    [[nodiscard]] bool IsTrigger() const { return isTrigger_; }
    void SetIsTrigger(bool trigger);
    /// Local centre of the shape, in the object's space.
    [[nodiscard]] const glm::vec3& Center() const { return center_; }
    /// A non-finite centre is refused (logged) and the previous one kept.
    void SetCenter(const glm::vec3& center);

    /// The body this collider moves with, or null when static (or not taking part).
    [[nodiscard]] Rigidbody* AttachedRigidbody() const;
    /// World-space box around the shape as the transform stands now.
    [[nodiscard]] Bounds GetBounds() const;
    /// The point of GetBounds nearest to `point` (the point itself when inside).
    [[nodiscard]] glm::vec3 ClosestPointOnBounds(const glm::vec3& point) const;
    [[nodiscard]] virtual bool IsCharacterController() const { return false; }
    /// Order of first taking part in a world; 0 before that. Ties in queries go by it.
    [[nodiscard]] std::uint64_t Serial() const { return serial_; }

    void OnEnable() override;
    void OnDisable() override;

protected:
    /// The shape at the given absolute scale, centred on its own origin (the centre offset is
    /// applied by the world). Null when the collider has nothing to give (a mesh collider
    /// without a mesh).
    [[nodiscard]] virtual std::unique_ptr<btCollisionShape> MakeShape(const glm::vec3& scale) const = 0;
    /// The shape's box in the object's space, before the object's scale.
    [[nodiscard]] virtual Bounds LocalBounds() const = 0;
    /// Solid colliders join their body; controllers keep their own object.
    [[nodiscard]] virtual bool JoinsBody() const { return !isTrigger_; }
    /// The shape changed: rebuilt at once when taking part, and not reused when it comes back.
    void ShapeChanged();
    /// Whether a shape made earlier at the same scale may serve again when the collider comes
    /// back into the world.
    [[nodiscard]] virtual bool ShapeReusable() const { return true; }
    /// Logs that `field` refused `value` on this object.
    void Refuse(std::string_view field, std::string_view value) const;

private:
    friend class PhysicsWorld;
    friend class Rigidbody;
    friend class CharacterController;

    glm::vec3 center_{0.0f};
    bool isTrigger_ = false;

    // Kept by the PhysicsWorld while the collider takes part.
    PhysicsWorld* world_ = nullptr;
    std::uint64_t serial_ = 0;
    Rigidbody* body_ = nullptr;  // set while a member of the body's shape
    int childIndex_ = -1;
    bool underBody_ = false;  // an own object under a body (a trigger there moves with it)
    // Kept while out of the world: a collider switched off and on again at the same scale (a
    // pooled projectile, many times a second) takes its shape and its object back.
    std::unique_ptr<btCollisionShape> shape_;
    glm::vec3 shapeScale_{0.0f};  // the absolute scale shape_ was made for
    bool shapeStale_ = true;
    std::unique_ptr<btCollisionObject> object_;       // own object when not a body member
    std::unique_ptr<btCollisionObject> spareObject_;  // the own object it had, out of the world
    // The pose last given to Bullet, to see game code's moves.
    glm::vec3 syncedPosition_{0.0f};
    glm::quat syncedRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 syncedScale_{1.0f};
    int syncedLayer_ = 0;
    std::uint64_t syncedVersion_ = ~std::uint64_t{0};  // the transform's WorldVersion then
};

}  // namespace engine
