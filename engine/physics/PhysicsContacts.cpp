// Contacts are read from Bullet's manifolds after the step, flattened into a list of touching
// collider pairs sorted by the pair's creation serials, and compared with the previous step's
// list to find enters and exits. Buffers are reused, so a step in steady state allocates
// nothing of its own.
#include "engine/physics/PhysicsWorld.h"

#include "engine/di/Container.h"
#include "engine/log/Log.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/PhysicsWorldState.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

#include <algorithm>
#include <exception>
#include <typeinfo>

namespace engine {

using namespace physics_detail;

namespace {

// A point closer than this counts as touching; Bullet keeps points a little apart too.
constexpr float kTouching = 0.005f;

// Orders pairs by lower serial, then higher serial, then collision before trigger, as false sorts
// before true: (3, 7, false) comes before (3, 7, true), which comes before (3, 9, false). The
// sort, the cursor and the merge in FindContacts all rely on this one order, so a change here has
// to suit all three.
bool PairLess(std::uint64_t alo, std::uint64_t ahi, bool at, std::uint64_t blo, std::uint64_t bhi, bool bt) {
    if (alo != blo)
        return alo < blo;
    if (ahi != bhi)
        return ahi < bhi;
    return at < bt;
}

}  // namespace

// Pairs report when something in them moves by itself: a body or a controller (for collisions,
// a dynamic body).
bool PhysicsWorld::Moves(const Collider& c) {
    return c.IsCharacterController() || c.body_ != nullptr || c.underBody_;
}

// A kinematic body is enough for a trigger pair but not for a collision pair. A kinematic platform
// against a bodiless wall therefore reports when either collider is a trigger and stays silent
// when neither is. In the same way `underBody_` alone counts for triggers only.
bool PhysicsWorld::Reports(const Collider& a, const Collider& b, bool trigger) {
    auto dynamic = [](const Collider& c) {
        return c.IsCharacterController() || (c.body_ != nullptr && !c.body_->IsKinematic());
    };
    return trigger ? Moves(a) || Moves(b) : dynamic(a) || dynamic(b);
}

// Builds `found`, collapses it into `pairs`, merges that with `previousPairs` and appends the
// differences to `events`; no callback runs here, that is left to Deliver. `found` keeps manifold
// indices, so the manifolds must not change until this returns.
void PhysicsWorld::FindContacts() {
    Contacts& k = *contacts_;
    k.found.clear();
    // Numbers the contacts as they are found. It breaks ties in the sort below, since std::sort
    // does not keep equal elements in place, so the points of a pair come out in the order they
    // were found.
    std::uint32_t order = 0;
    auto add = [&](Collider* c0, Collider* c1, int manifold, const glm::vec3& point,
                   const glm::vec3& towards0) {
        if (c0 == nullptr || c1 == nullptr || c0 == c1)
            return;
        // The trigger flag is part of the pair's key. If a collider turns from trigger to solid
        // while touching, the old key vanishes and a new one appears, which gives a TriggerExit
        // and a CollisionEnter.
        const bool trigger = c0->IsTrigger() || c1->IsTrigger();
        if (!Reports(*c0, *c1, trigger))
            return;
        Contacts::Found f;
        // The lower serial always becomes `a`, so a pair has one key whichever body Bullet names
        // first. For c0 with serial 9 and c1 with serial 4, swap is true, a is 4 and b is 9, and
        // the normal is negated because it must point from b towards a.
        const bool swap = c1->Serial() < c0->Serial();
        f.a = swap ? c1 : c0;
        f.b = swap ? c0 : c1;
        f.lo = f.a->Serial();
        f.hi = f.b->Serial();
        f.trigger = trigger;
        f.order = order++;
        f.manifold = manifold;
        f.point = point;
        f.normal = swap ? -towards0 : towards0;
        k.found.push_back(f);
    };
    btDispatcher& dispatcher = bullet_->dispatcher;
    const int manifolds = dispatcher.getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
        for (int j = 0; j < m->getNumContacts(); ++j) {
            const btManifoldPoint& pt = m->getContactPoint(j);
            // Bullet keeps points of shapes that are near but not touching, and those must not
            // start a contact. The first touching point is enough to record the pair; the point
            // and normal stay empty here, because collisionEvent reads them from the manifold if
            // the pair turns out to be new.
            if (pt.getDistance() > kTouching)
                continue;
            // One manifold holds the points of one pair of shapes.
            add(ColliderOf(m->getBody0(), pt.m_index0), ColliderOf(m->getBody1(), pt.m_index1), i, {}, {});
            break;
        }
    }
    // What controllers touched while moving.
    for (Collider* c : colliders_) {
        if (!c->IsCharacterController())
            continue;
        auto* controller = static_cast<CharacterController*>(c);
        for (const auto& touch : controller->touches_) {
            // The touched collider may have been destroyed or have left this world since the
            // controller recorded it. Manifold -1 marks a contact that brings its own point and
            // normal instead of having them looked up in Bullet.
            Collider* other = touch.other.Get();
            if (other != nullptr && other->world_ == this)
                add(controller, other, -1, touch.point, touch.normal);
        }
    }
    // Sorting puts entries with the same key next to each other, which is why comparing with the
    // last pair alone is enough to remove duplicates below.
    std::sort(k.found.begin(), k.found.end(), [](const Contacts::Found& x, const Contacts::Found& y) {
        if (x.lo != y.lo || x.hi != y.hi || x.trigger != y.trigger)
            return PairLess(x.lo, x.hi, x.trigger, y.lo, y.hi, y.trigger);
        return x.order < y.order;
    });

    // This step's pairs.
    std::swap(k.pairs, k.previousPairs);
    // After the swap this is the list from two steps ago; clearing it keeps its capacity for
    // reuse.
    k.pairs.clear();
    // CollisionEnter events store a range in this list, not the points themselves, so they have to
    // be delivered before the next call empties it.
    k.points.clear();
    for (const Contacts::Found& f : k.found) {
        const Contacts::Pair* last = k.pairs.empty() ? nullptr : &k.pairs.back();
        if (last == nullptr || last->lo != f.lo || last->hi != f.hi || last->trigger != f.trigger)
            k.pairs.push_back({f.lo, f.hi, f.trigger, f.a, f.b});
    }

    // The points of a new collision pair, gathered from its manifolds while they still exist.
    // `cursor` walks `found` forwards, as the pairs come in the same order.
    auto collisionEvent = [&](const Contacts::Pair& pair, size_t& cursor) {
        Contacts::Event e{Contacts::Kind::CollisionEnter, Handle<Collider>(pair.a), Handle<Collider>(pair.b),
                          static_cast<std::uint32_t>(k.points.size()), 0};
        // Skips contacts of pairs that already existed. If `found` holds A, A, B, C and only B is
        // new, the cursor passes both A entries, reads B and stops at C, so all new pairs together
        // cost one walk over `found`.
        while (cursor < k.found.size() && PairLess(k.found[cursor].lo, k.found[cursor].hi,
                                                   k.found[cursor].trigger, pair.lo, pair.hi, pair.trigger))
            ++cursor;
        for (; cursor < k.found.size(); ++cursor) {
            const Contacts::Found& f = k.found[cursor];
            if (f.lo != pair.lo || f.hi != pair.hi || f.trigger != pair.trigger)
                break;
            if (f.manifold < 0) {
                k.points.push_back({f.point, f.normal, 0.0f});
                continue;
            }
            const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(f.manifold);
            for (int j = 0; j < m->getNumContacts(); ++j) {
                const btManifoldPoint& pt = m->getContactPoint(j);
                if (pt.getDistance() > kTouching)
                    continue;
                // Bullet's normal points from body 1 towards body 0; ours from b towards a.
                const bool aIsBody0 = ColliderOf(m->getBody0(), pt.m_index0) == pair.a;
                const glm::vec3 normal = ToGlm(pt.m_normalWorldOnB);
                // The reported point lies halfway between the two surfaces. The distance is kept
                // as the separation and is negative where the shapes overlap.
                k.points.push_back(
                    {(ToGlm(pt.getPositionWorldOnA()) + ToGlm(pt.getPositionWorldOnB())) * 0.5f,
                     aIsBody0 ? normal : -normal, pt.getDistance()});
            }
        }
        e.count = static_cast<std::uint32_t>(k.points.size()) - e.first;
        return e;
    };

    // Compare with the previous step.
    k.exits.clear();
    k.enters.clear();
    k.collisions.clear();
    size_t i = 0, j = 0, f = 0;
    // Merges two sorted lists. With (1,2), (1,5) now and (1,2), (1,3) before, (1,2) is in both and
    // reports nothing, (1,3) is smaller than (1,5) and so has ended, and (1,5) is left over as
    // new.
    while (i < k.pairs.size() || j < k.previousPairs.size()) {
        const Contacts::Pair* now = i < k.pairs.size() ? &k.pairs[i] : nullptr;
        const Contacts::Pair* before = j < k.previousPairs.size() ? &k.previousPairs[j] : nullptr;
        if (now != nullptr && before != nullptr && now->lo == before->lo && now->hi == before->hi &&
            now->trigger == before->trigger) {
            ++i;
            ++j;
        } else if (now != nullptr &&
                   (before == nullptr ||
                    PairLess(now->lo, now->hi, now->trigger, before->lo, before->hi, before->trigger))) {
            if (now->trigger) {
                k.enters.push_back(
                    {Contacts::Kind::TriggerEnter, Handle<Collider>(now->a), Handle<Collider>(now->b)});
            } else {
                k.collisions.push_back(collisionEvent(*now, f));
            }
            ++i;
        } else {
            // Only trigger pairs report their end. A collision pair that parts just drops out of
            // the list, and touching again later counts as a new enter.
            if (before->trigger)
                k.exits.push_back(
                    {Contacts::Kind::TriggerExit, Handle<Collider>(before->a), Handle<Collider>(before->b)});
            ++j;
        }
    }
    // Exits go first, then trigger enters, then collisions. They are appended, so exits already
    // queued by ExitContactsOf stay ahead of them.
    k.events.insert(k.events.end(), k.exits.begin(), k.exits.end());
    k.events.insert(k.events.end(), k.enters.begin(), k.enters.end());
    k.events.insert(k.events.end(), k.collisions.begin(), k.collisions.end());
}

// Ends the collider's contacts at once instead of at the next step. Erasing its pairs keeps the
// next FindContacts from reporting the same exit again. With `deliver` false the pairs vanish
// silently; collision pairs do so in either case.
void PhysicsWorld::ExitContactsOf(const Collider& collider, bool deliver) {
    Contacts& k = *contacts_;
    const std::uint64_t serial = collider.Serial();
    auto gone = [&](const Contacts::Pair& p) { return p.lo == serial || p.hi == serial; };
    bool any = false;
    for (const Contacts::Pair& p : k.pairs) {
        if (deliver && gone(p) && p.trigger) {
            k.events.push_back(
                {Contacts::Kind::TriggerExit, Handle<Collider>(p.a), Handle<Collider>(p.b), 0, 0});
            any = true;
        }
    }
    std::erase_if(k.pairs, gone);
    // When a callback leads here, the Deliver already running reaches the appended events itself.
    // A nested call would start again at the first event and clear the list under the outer loop.
    if (any && !delivering_)
        Deliver();
}

// ----- delivery -----

namespace {

// Logs a std::exception thrown by a callback and goes on, so one failing component does not keep
// the others from hearing about the contact.
template <class F>
void Guarded(Component& component, const char* callback, F&& call) {
    try {
        call();
    } catch (const std::exception& e) {
        Log::Error("{0}.{1} on \"{2}\": {3}", TypeName(typeid(component)), callback, component.Owner().Name(),
                   e.what());
    }
}

// Calls `call` on every enabled component of the collider's object and, when its body sits on
// another object, of the body's object.
template <class F>
void ForRecipients(Collider& collider, const char* callback, F&& call) {
    GameObject* objects[2] = {&collider.Owner(), nullptr};
    // The body's object is added only when it differs from the collider's own, otherwise its
    // components would be called twice.
    if (Rigidbody* body = collider.AttachedRigidbody(); body != nullptr && &body->Owner() != objects[0])
        objects[1] = &body->Owner();
    // Callbacks may destroy what is being walked. The collider is checked before each object, and
    // the object before each component; the component count is read again every round because
    // components may come or go.
    const Handle<Collider> alive(&collider);
    for (GameObject* object : objects) {
        if (object == nullptr || !alive)
            continue;
        const Handle<GameObject> objectAlive(object);
        for (size_t i = 0; objectAlive && i < object->ComponentCount(); ++i) {
            Component& c = object->ComponentAt(i);
            if (c.Alive() && c.IsActiveAndEnabled())
                Guarded(c, callback, [&] { call(c); });
        }
    }
}

}  // namespace

// Runs the callbacks for the queued events in order. `delivering_` stays set throughout, so exits
// caused by a callback are appended and handled by this same loop.
void PhysicsWorld::Deliver() {
    Contacts& k = *contacts_;
    delivering_ = true;
    // Indexed and copied: callbacks may append exits (a collider they switched off) while we walk.
    for (size_t i = 0; i < k.events.size(); ++i) {
        const Contacts::Event e = k.events[i];
        if (!e.a || !e.b)
            continue;
        // A party switched off by an earlier callback of this step no longer makes contacts.
        if (e.kind != Contacts::Kind::TriggerExit && (e.a->world_ != this || e.b->world_ != this))
            continue;
        switch (e.kind) {
            case Contacts::Kind::TriggerExit:
            case Contacts::Kind::TriggerEnter: {
                const bool enter = e.kind == Contacts::Kind::TriggerEnter;
                const char* name = enter ? "OnTriggerEnter" : "OnTriggerExit";
                // Side 0 tells a about b, side 1 tells b about a. Both handles are resolved again
                // for each side, as the callbacks of side 0 may have destroyed either collider.
                for (int side = 0; side < 2; ++side) {
                    Collider* self = (side == 0 ? e.a : e.b).Get();
                    const Handle<Collider>& other = side == 0 ? e.b : e.a;
                    if (self == nullptr || !other)
                        break;
                    ForRecipients(*self, name, [&](Component& c) {
                        if (Collider* o = other.Get())
                            enter ? c.OnTriggerEnter(*o) : c.OnTriggerExit(*o);
                    });
                }
                break;
            }
            case Contacts::Kind::CollisionEnter:
                for (int side = 0; side < 2; ++side) {
                    Collider* self = (side == 0 ? e.a : e.b).Get();
                    Collider* other = (side == 0 ? e.b : e.a).Get();
                    if (self == nullptr || other == nullptr)
                        break;
                    Rigidbody* selfBody = self->AttachedRigidbody();
                    Rigidbody* otherBody = other->AttachedRigidbody();
                    // The points live in this step's list, which callbacks never reorder.
                    std::vector<ContactPoint>& points = k.delivery;
                    points.clear();
                    // Stored normals point from b towards a, so side 1 negates them; each receiver
                    // thus gets normals pointing towards itself.
                    for (std::uint32_t p = e.first; p < e.first + e.count && p < k.points.size(); ++p) {
                        const Contacts::Point& cp = k.points[p];
                        points.push_back(
                            {cp.point, side == 0 ? cp.normal : -cp.normal, self, other, cp.separation});
                    }
                    Collision collision;
                    collision.collider = other;
                    collision.gameObject = &other->Owner();
                    collision.rigidbody = otherBody;
                    // Own velocity minus the other's, with zero for a collider that has no body. A
                    // body at (3, 0, 0) hitting a bodiless wall sees (3, 0, 0), and the wall's
                    // components see (-3, 0, 0).
                    collision.relativeVelocity = (selfBody ? selfBody->preStepVelocity_ : glm::vec3(0.0f)) -
                                                 (otherBody ? otherBody->preStepVelocity_ : glm::vec3(0.0f));
                    collision.contacts = points;
                    // `collision` holds raw pointers to the other collider and its object, so the
                    // handle is tested before each callback in case an earlier one destroyed it.
                    const Handle<Collider> otherAlive(other);
                    ForRecipients(*self, "OnCollisionEnter", [&](Component& c) {
                        if (otherAlive)
                            c.OnCollisionEnter(collision);
                    });
                }
                break;
        }
    }
    k.events.clear();
    delivering_ = false;
}

}  // namespace engine
