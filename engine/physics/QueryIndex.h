#pragma once
// The boxes that sphere overlaps search, apart from Bullet's broad phase: objects that never
// move filed by their layer, so that a query whose mask leaves a layer out never walks its
// objects (a floor of thousands of tiles under every search around a character), and the
// objects that move in one tree of slightly widened boxes, refreshed when they move. Internal
// to the physics module.

#include "engine/physics/LayerMask.h"

#include <BulletCollision/BroadphaseCollision/btDbvt.h>

#include <array>
#include <vector>

class btCollisionObject;

namespace engine {

class QueryIndex {
public:
    QueryIndex() = default;
    QueryIndex(const QueryIndex&) = delete;
    QueryIndex& operator=(const QueryIndex&) = delete;

    /// Files `object`, already in the broad phase, from its broad-phase box: under `layer` when
    /// it never moves (`fixed`), else among the movers. Filed already: filed anew.
    void Insert(btCollisionObject& object, int layer, bool fixed);
    /// Takes `object` out; nothing when it is not filed.
    void Erase(btCollisionObject& object);
    /// Takes a mover's new broad-phase box; nothing for objects not filed.
    void Moved(const btCollisionObject& object);
    /// Takes every mover's broad-phase box (after a simulation step).
    void MovedAll();
    /// Calls `visit` with every object whose box may touch [lo, hi], leaving out the fixed
    /// objects on layers outside `mask`. Allocates nothing once its stack has grown.
    void Query(const btVector3& lo, const btVector3& hi, LayerMask mask, btDbvt::ICollide& visit) const;

private:
    static constexpr int kMovers = LayerCollisionMatrix::kLayers;
    struct Entry {
        btCollisionObject* object = nullptr;
        btDbvtNode* leaf = nullptr;
        int tree = -1;   // a layer, or kMovers
        int mover = -1;  // its place in movers_
    };
    [[nodiscard]] Entry* Find(const btCollisionObject& object);

    std::array<btDbvt, kMovers + 1> trees_;
    std::vector<Entry> entries_;  // by the object's third user index
    std::vector<int> free_;
    std::vector<int> movers_;  // entries among the movers
    mutable btAlignedObjectArray<const btDbvtNode*> stack_;
};

}  // namespace engine
