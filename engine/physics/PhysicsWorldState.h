#pragma once
// What the physics world keeps of Bullet and of contacts. Internal to the physics module: its
// sources share it, nothing outside includes it.

#include "engine/physics/BulletMath.h"
#include "engine/physics/Collision.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/QueryIndex.h"
#include "engine/scene/Handle.h"

#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <vector>

namespace engine {

namespace physics_detail {

GameObject* OwnerOf(const btCollisionObject* object);
/// True when `object` is `root` or below it.
bool Within(const GameObject& object, const GameObject* root);
/// True for a collider's own object that never moves (it is filed by its layer for queries).
bool Fixed(const btCollisionObject& object);

// A character controller never collides with its own object's colliders and body.
class Dispatcher final : public btCollisionDispatcher {
public:
    using btCollisionDispatcher::btCollisionDispatcher;
    bool needsCollision(const btCollisionObject* a, const btCollisionObject* b) override;
};

}  // namespace physics_detail

// The broad phase's pair test: the layer matrix, and no pair of two colliders that neither
// report (see Reports) nor push each other. Without it Bullet keeps a pair for every two
// touching tiles of a floor and walks them all every step, to reject each in the narrow phase.
struct PhysicsWorld::PairFilter final : btOverlapFilterCallback {
    bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override;
};

struct PhysicsWorld::Bullet {
    PairFilter pairFilter;  // first: the world's pair cache uses it until the world is gone
    btDefaultCollisionConfiguration configuration;
    physics_detail::Dispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
    btSphereShape querySphere{1.0f};
    btSphereShape placeholder{0.05f};  // the shape of every body without members
    btCollisionObject queryObject;
    QueryIndex queries;  // of sphere overlaps
};

// Touching pairs of two steps and the callbacks they give.
struct PhysicsWorld::Contacts {
    // A manifold (or a controller's touch) whose two colliders touch this step.
    struct Found {
        std::uint64_t lo = 0, hi = 0;  // the pair's serials, lower first
        bool trigger = false;
        std::uint32_t order = 0;  // when found, to keep the sort stable
        Collider* a = nullptr;    // the lower serial's collider
        Collider* b = nullptr;
        int manifold = -1;  // in the dispatcher; -1 for a controller's touch, with its point here
        glm::vec3 point{0.0f};
        glm::vec3 normal{0.0f};  // from b towards a
    };
    // The pointers stay valid: a collider that stops taking part takes its pairs with it.
    struct Pair {
        std::uint64_t lo = 0, hi = 0;
        bool trigger = false;
        Collider* a = nullptr;
        Collider* b = nullptr;
    };
    struct Point {
        glm::vec3 point{0.0f};
        glm::vec3 normal{0.0f};  // from b towards a
        float separation = 0.0f;
    };
    enum class Kind { TriggerExit, TriggerEnter, CollisionEnter };
    struct Event {
        Kind kind;
        Handle<Collider> a, b;
        std::uint32_t first = 0, count = 0;  // into `points` (collision enters)
    };

    std::vector<Found> found;
    std::vector<Point> points;  // of this step's collision enters
    std::vector<Pair> pairs, previousPairs;
    std::vector<Event> exits, enters, collisions, events;
    std::vector<ContactPoint> delivery;
};

}  // namespace engine
