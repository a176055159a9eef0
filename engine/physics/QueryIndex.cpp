/*
 * Keeps copies of broad-phase boxes in one tree per layer for fixed objects, plus one tree for
 * movers, and answers box queries from those trees alone. An object's third user index holds its
 * slot in entries_, and the entry gives its tree and leaf, so filing, moving and erasing need no
 * search. A mover's leaf is only as fresh as the last Moved or MovedAll call.
 */
#include "engine/physics/QueryIndex.h"

#include <btBulletCollisionCommon.h>

namespace engine {

namespace {

// How far a mover's filed box reaches past its own: a character walking a few metres a second
// is filed anew only every several steps.
constexpr btScalar kMoverMargin = 0.25f;

btDbvtVolume BoxOf(const btCollisionObject& object) {
    const btBroadphaseProxy* proxy = object.getBroadphaseHandle();
    return btDbvtVolume::FromMM(proxy->m_aabbMin, proxy->m_aabbMax);
}

}  // namespace

QueryIndex::Entry* QueryIndex::Find(const btCollisionObject& object) {
    const int slot = object.getUserIndex3();
    if (slot < 0 || slot >= static_cast<int>(entries_.size()))
        return nullptr;
    Entry& e = entries_[static_cast<size_t>(slot)];
    // The stored pointer must match too, so an index whose slot is empty or serves another object
    // counts as not filed.
    return e.object == &object ? &e : nullptr;
}

void QueryIndex::Insert(btCollisionObject& object, int layer, bool fixed) {
    Erase(object);
    // The layer picks the tree, so a fixed object needs a valid one. Erase has already run, so an
    // object turned away here ends up unfiled.
    if (object.getBroadphaseHandle() == nullptr || (fixed && !LayerCollisionMatrix::Valid(layer)))
        return;
    int slot = 0;
    if (!free_.empty()) {
        slot = free_.back();
        free_.pop_back();
    } else {
        slot = static_cast<int>(entries_.size());
        entries_.emplace_back();
    }
    Entry& e = entries_[static_cast<size_t>(slot)];
    e.object = &object;
    e.tree = fixed ? layer : kMovers;
    btDbvtVolume box = BoxOf(object);
    if (!fixed) {
        box.Expand(btVector3(kMoverMargin, kMoverMargin, kMoverMargin));
        e.mover = static_cast<int>(movers_.size());
        movers_.push_back(slot);
    }
    e.leaf = trees_[static_cast<size_t>(e.tree)].insert(box, &object);
    object.setUserIndex3(slot);
}

void QueryIndex::Erase(btCollisionObject& object) {
    Entry* e = Find(object);
    if (e == nullptr)
        return;
    trees_[static_cast<size_t>(e->tree)].remove(e->leaf);
    if (e->mover >= 0) {
        // The last mover takes the leaving one's place.
        const int last = movers_.back();
        // With movers_ {4, 7, 9}, erasing slot 4 gives {9, 7} and entry 9 gets place 0. When the
        // leaving mover is itself last, both writes change nothing.
        movers_[static_cast<size_t>(e->mover)] = last;
        entries_[static_cast<size_t>(last)].mover = e->mover;
        movers_.pop_back();
    }
    const int slot = object.getUserIndex3();
    *e = Entry{};
    free_.push_back(slot);
    object.setUserIndex3(-1);
}

void QueryIndex::Moved(const btCollisionObject& object) {
    Entry* e = Find(object);
    if (e == nullptr || e->tree != kMovers || object.getBroadphaseHandle() == nullptr)
        return;
    btDbvtVolume box = BoxOf(object);
    // The tree is left alone while the new box fits in the filed one. A side 0..1 is filed as
    // -0.25..1.25: moved by 0.2 it still fits, moved by 0.3 it is refiled as 0.05..1.55.
    trees_[kMovers].update(e->leaf, box, kMoverMargin);
}

void QueryIndex::MovedAll() {
    for (int slot : movers_) {
        const Entry& e = entries_[static_cast<size_t>(slot)];
        if (e.object->getBroadphaseHandle() == nullptr)
            continue;
        btDbvtVolume box = BoxOf(*e.object);
        trees_[kMovers].update(e.leaf, box, kMoverMargin);
    }
}

void QueryIndex::Query(const btVector3& lo, const btVector3& hi, LayerMask mask,
                       btDbvt::ICollide& visit) const {
    const btDbvtVolume box = btDbvtVolume::FromMM(lo, hi);
    for (int tree = 0; tree <= kMovers; ++tree) {
        const btDbvt& t = trees_[static_cast<size_t>(tree)];
        // The movers' tree skips the mask test, so `visit` can receive movers on layers outside
        // `mask`.
        if (t.m_root == nullptr || (tree != kMovers && (LayerCollisionMatrix::Bit(tree) & mask) == 0))
            continue;
        // All queries share stack_, so `visit` must not start another Query on this index.
        t.collideTVNoStackAlloc(t.m_root, box, stack_, visit);
    }
}

}  // namespace engine
