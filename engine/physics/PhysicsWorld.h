#pragma once
// The physics of a World, over Bullet: a world module that works in two slots of each fixed
// step, PhysicsStep (1-5 below) and ContactDelivery (6).
//
// One step, in this order:
//   1. poses: transforms moved by game code move their static colliders, triggers, controllers
//      and bodies (velocity kept); layer changes take effect
//   2. fast or continuous bodies are swept along their motion, so none passes through a
//      collider thinner than one step's travel; a hit puts the body at the surface
//   3. the simulation step (gravity, forces, contacts, constraints)
//   4. dynamic bodies write their pose to their transforms
//   5. contacts are compared with the previous step's
//   6. callbacks are delivered: trigger exits, then trigger enters, then collision enters,
//      each by the creation order of the pair's first collider, then of its second. Each goes
//      to the enabled components of both colliders' objects and of their bodies' objects. A
//      callback may destroy, add, enable, disable or move anything: the delivery works on its
//      own list and skips parties that are gone or no longer take part.
// A collider that stops taking part (disabled, its object deactivated or destroyed) sends
// OnTriggerExit for every trigger contact it had at once, while both parties still exist.
// Trigger pairs report when a party is under a body or is a character controller; collisions
// when a party is a dynamic body or a character controller.
//
// Add the module to the World before the objects whose components should take part: they
// join when they are enabled.
//
// Queries see the world as of the last step, plus colliders added and controllers moved since;
// they never call components. They include triggers unless asked not to.

#include "engine/physics/LayerMask.h"
#include "engine/physics/RaycastHit.h"
#include "engine/scene/WorldModule.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

class btCollisionObject;
struct btBroadphaseProxy;
class btConvexShape;

namespace engine {

class CharacterController;
class GameObject;
class Collider;
class Rigidbody;

struct PhysicsSettings {
    glm::vec3 gravity{0.0f, -9.81f, 0.0f};
};

/// World-space triangles of static colliders, for building navigation. Faces wind so that
/// (v1 - v0) x (v2 - v0) points out of the solid.
struct StaticGeometry {
    std::vector<glm::vec3> vertices;
    std::vector<std::uint32_t> indices;  // three per triangle
};

class PhysicsWorld final : public WorldModule {
public:
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();

    explicit PhysicsWorld(PhysicsSettings settings = {});
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    [[nodiscard]] glm::vec3 Gravity() const { return gravity_; }
    /// A non-finite gravity is refused (logged).
    void SetGravity(const glm::vec3& gravity);

    // ----- layers -----
    /// Stops (or restarts) collisions between two layers for the whole world, from now on.
    void IgnoreLayerCollision(int a, int b, bool ignore = true);
    [[nodiscard]] bool GetIgnoreLayerCollision(int a, int b) const { return !matrix_.Collides(a, b); }
    [[nodiscard]] const LayerCollisionMatrix& Matrix() const { return matrix_; }

    // ----- queries -----
    /// The nearest hit along a ray from `origin` in `direction` (any length; zero: no hit)
    /// within `maxDistance`. Rays that start inside a shape do not hit it. Suits particle
    /// collision: one ray per particle and step, from its last position to its new one.
    bool Raycast(const glm::vec3& origin, const glm::vec3& direction, RaycastHit& hit,
                 float maxDistance = kInfinity, LayerMask mask = kAllLayers,
                 QueryTriggers triggers = QueryTriggers::Collide) const;
    /// The nearest hit on the segment from `start` to `end`.
    bool Linecast(const glm::vec3& start, const glm::vec3& end, RaycastHit& hit, LayerMask mask = kAllLayers,
                  QueryTriggers triggers = QueryTriggers::Collide) const;
    /// The first collider a sphere of `radius` touches when moved from `origin` along
    /// `direction`; `distance` is how far the centre travelled. Shapes the sphere overlaps at
    /// the start are not reported. Suits particles with a size.
    bool SphereCast(const glm::vec3& origin, float radius, const glm::vec3& direction, RaycastHit& hit,
                    float maxDistance = kInfinity, LayerMask mask = kAllLayers,
                    QueryTriggers triggers = QueryTriggers::Collide) const;
    /// The same with a box of `halfExtents` turned by `orientation`.
    bool BoxCast(const glm::vec3& center, const glm::vec3& halfExtents, const glm::vec3& direction,
                 RaycastHit& hit, const glm::quat& orientation = {1, 0, 0, 0}, float maxDistance = kInfinity,
                 LayerMask mask = kAllLayers, QueryTriggers triggers = QueryTriggers::Collide) const;
    /// Every collider touching the sphere, each once, by creation order (Collider::Serial).
    /// The pointers are valid for the current call only.
    [[nodiscard]] std::vector<Collider*> OverlapSphere(const glm::vec3& center, float radius,
                                                       LayerMask mask = kAllLayers,
                                                       QueryTriggers triggers = QueryTriggers::Collide) const;
    /// The same into `out` (cleared first), without allocating once `out` has grown; the count.
    size_t OverlapSphere(const glm::vec3& center, float radius, std::vector<Collider*>& out,
                         LayerMask mask = kAllLayers, QueryTriggers triggers = QueryTriggers::Collide) const;

    /// Appends the solid colliders without a body whose objects are on `mask`'s layers, as
    /// triangles: boxes and meshes exactly, spheres and capsules as their bounding boxes.
    void CollectStaticGeometry(LayerMask mask, StaticGeometry& out) const;

    void RegisterPhases(PhaseSlots& slots) override;

private:
    friend class Collider;
    friend class Rigidbody;
    friend class CharacterController;
    struct PairFilter;
    struct Bullet;
    struct Contacts;
    class SweepCallback;

    // membership, called by the components
    void Add(Collider& collider);
    /// `deliver`: send the trigger exits of its contacts (not while it is being freed).
    void Remove(Collider& collider, bool deliver = true);
    void Rebuild(Collider& collider);
    void Add(Rigidbody& body);
    void Remove(Rigidbody& body);
    void Rebuild(Rigidbody& body);
    void ApplyMotion(Rigidbody& body);
    /// Refreshes the broad-phase box of an object moved outside the step.
    void Moved(btCollisionObject& object);

    // the step
    void Step(World& world);
    void SyncPoses();
    void SweepFastBodies(float dt);
    void WriteBack();
    void FindContacts();
    static bool Reports(const Collider& a, const Collider& b, bool trigger);
    /// A body, a controller or a trigger carried by a body: what a trigger pair needs to report.
    static bool Moves(const Collider& collider);
    void Deliver();

    // helpers
    Rigidbody* NearestBody(const Collider& collider) const;
    /// Gives the collider a shape for `scale`, the one it kept when that still fits; false when
    /// it has nothing to give.
    bool EnsureShape(Collider& collider, const glm::vec3& scale);
    void AddOwnObject(Collider& collider);
    void RemoveOwnObject(Collider& collider);
    void Refilter(int layer);
    void RefilterObject(btCollisionObject& object, int layer);
    [[nodiscard]] Collider* ColliderOf(const btCollisionObject* object, int childIndex) const;
    [[nodiscard]] bool Accepts(const Collider& collider, LayerMask mask, QueryTriggers triggers) const;
    /// False when no collider of the proxy's object can be on a layer of `mask`: the query then
    /// skips its narrow phase (a floor of many tiles would otherwise be tested shape by shape).
    [[nodiscard]] bool MayAccept(const btBroadphaseProxy& proxy, LayerMask mask) const;
    bool Sweep(const btConvexShape& shape, const glm::vec3& from, const glm::quat& rotation,
               const glm::vec3& to, RaycastHit& hit, LayerMask mask, QueryTriggers triggers,
               const GameObject* ignore) const;
    void ExitContactsOf(const Collider& collider, bool deliver);
    int MoveController(CharacterController& controller, const glm::vec3& displacement);

    glm::vec3 gravity_;
    LayerCollisionMatrix matrix_;
    std::unique_ptr<Bullet> bullet_;
    std::unique_ptr<Contacts> contacts_;
    std::vector<Collider*> colliders_;  // taking part, in order of joining
    std::vector<Rigidbody*> bodies_;
    // Reused by the membership changes, which happen whenever a pooled object is switched on or off.
    std::vector<Collider*> found_;
    std::vector<Collider*> leaving_;
    std::uint64_t nextSerial_ = 1;
    float lastStep_ = 0.02f;
    bool delivering_ = false;
};

}  // namespace engine
