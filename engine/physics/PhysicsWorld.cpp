// The physics world keeps one Bullet object per body (its solid colliders form its shape) and
// one per collider outside a body (static solids, triggers, character controllers). Components
// join and leave at OnEnable/OnDisable; the world only ever holds colliders that take part.
// Contacts and delivery are in PhysicsContacts.cpp, queries in PhysicsQueries.cpp.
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
#include <memory>
#include <new>
#include <utility>

namespace engine {

using namespace physics_detail;

namespace physics_detail {

GameObject* OwnerOf(const btCollisionObject* object) {
    if (object->getUserIndex() == kBodyObject)
        return &static_cast<Rigidbody*>(object->getUserPointer())->Owner();
    if (object->getUserIndex() == kColliderObject || object->getUserIndex() == kControllerObject)
        return &static_cast<Collider*>(object->getUserPointer())->Owner();
    return nullptr;
}

bool Within(const GameObject& object, const GameObject* root) {
    return root != nullptr && (&object == root || object.IsChildOf(*root));
}

bool Fixed(const btCollisionObject& object) {
    return object.getUserIndex() != kBodyObject && object.isStaticObject();
}

bool Dispatcher::needsCollision(const btCollisionObject* a, const btCollisionObject* b) {
    if (!btCollisionDispatcher::needsCollision(a, b))
        return false;
    if (a->getUserIndex() != kControllerObject && b->getUserIndex() != kControllerObject) {
        // Two solids that no force moves push nothing and report no collision; their contacts
        // would only cost a penetration solve every step (a kinematic crate sunk in the floor).
        return !(a->isStaticOrKinematicObject() && b->isStaticOrKinematicObject() &&
                 a->hasContactResponse() && b->hasContactResponse());
    }
    const GameObject* oa = OwnerOf(a);
    const GameObject* ob = OwnerOf(b);
    return oa == nullptr || ob == nullptr || !(Within(*oa, ob) || Within(*ob, oa));
}

}  // namespace physics_detail

bool PhysicsWorld::PairFilter::needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const {
    if ((a->m_collisionFilterGroup & b->m_collisionFilterMask) == 0 ||
        (b->m_collisionFilterGroup & a->m_collisionFilterMask) == 0)
        return false;
    // A collider's own object that no body carries and that is no controller: static, or
    // moved only by game code. Two of them never report a contact, and the dispatcher would
    // refuse their solids anyway.
    auto unmoved = [](const btBroadphaseProxy* proxy) {
        const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        return object != nullptr && object->getUserIndex() == kColliderObject &&
               !Moves(*static_cast<const Collider*>(object->getUserPointer()));
    };
    return !(unmoved(a) && unmoved(b));
}

namespace {

// A Bullet object made afresh in the storage of one that left the world: the same state as a
// new one, without the allocation.
template <class T, class... Args>
std::unique_ptr<T> Renew(std::unique_ptr<T>& spare, Args&&... args) {
    if (!spare)
        return std::make_unique<T>(std::forward<Args>(args)...);
    T* storage = spare.release();
    std::destroy_at(storage);
    ::new (static_cast<void*>(storage)) T(std::forward<Args>(args)...);
    return std::unique_ptr<T>(storage);
}

// The colliders of an active object and its active descendants, depth first, into `out`:
// no list is made for each membership change.
void CollidersIn(const GameObject& object, std::vector<Collider*>& out) {
    if (!object.ActiveInHierarchy())
        return;
    for (size_t i = 0; i < object.ComponentCount(); ++i) {
        if (auto* collider = dynamic_cast<Collider*>(&object.ComponentAt(i)))
            out.push_back(collider);
    }
    for (size_t i = 0; i < object.ChildCount(); ++i) CollidersIn(object.Child(i), out);
}

// Where a collider's own Bullet object stands: at its centre, turned with its object, except
// that a controller's capsule always stands upright.
btTransform ShapePose(const Collider& c, const glm::vec3& position, const glm::quat& rotation) {
    const glm::vec3 centre = position + rotation * (c.Owner().GetTransform().LossyScale() * c.Center());
    return ToBt(centre, c.IsCharacterController() ? glm::quat(1.0f, 0.0f, 0.0f, 0.0f) : rotation);
}

}  // namespace

// ----- construction -----

PhysicsWorld::PhysicsWorld(PhysicsSettings settings)
    : gravity_(settings.gravity),
      bullet_(std::make_unique<Bullet>()),
      contacts_(std::make_unique<Contacts>()) {
    bullet_->world.setGravity(ToBt(gravity_));
    // Static objects are moved only by us, and we refresh their boxes when we do.
    bullet_->world.setForceUpdateAllAabbs(false);
    bullet_->world.getPairCache()->setOverlapFilterCallback(&bullet_->pairFilter);
    bullet_->queryObject.setCollisionShape(&bullet_->querySphere);
}

PhysicsWorld::~PhysicsWorld() {
    // Components normally leave before the world goes; any that did not lose their objects here.
    for (Collider* c : colliders_) {
        if (c->object_)
            bullet_->world.removeCollisionObject(c->object_.get());
        c->world_ = nullptr;
        c->body_ = nullptr;
    }
    for (Rigidbody* b : bodies_) {
        if (b->body_)
            bullet_->world.removeRigidBody(b->body_.get());
        b->world_ = nullptr;
    }
}

void PhysicsWorld::SetGravity(const glm::vec3& gravity) {
    if (!Finite(gravity)) {
        Log::Warning("Physics: refused gravity ({0}, {1}, {2})", gravity.x, gravity.y, gravity.z);
        return;
    }
    gravity_ = gravity;
    bullet_->world.setGravity(ToBt(gravity));
    for (Rigidbody* b : bodies_) ApplyMotion(*b);
}

// ----- layers -----

void PhysicsWorld::IgnoreLayerCollision(int a, int b, bool ignore) {
    if (!LayerCollisionMatrix::Valid(a) || !LayerCollisionMatrix::Valid(b)) {
        Log::Warning("Physics: refused layer pair ({0}, {1})", a, b);
        return;
    }
    if (matrix_.Collides(a, b) == !ignore)
        return;
    matrix_.SetIgnore(a, b, ignore);
    Refilter(a);
    if (b != a)
        Refilter(b);
}

void PhysicsWorld::RefilterObject(btCollisionObject& object, int layer) {
    btBroadphaseProxy* proxy = object.getBroadphaseHandle();
    if (proxy == nullptr)
        return;
    proxy->m_collisionFilterGroup = static_cast<int>(LayerCollisionMatrix::Bit(layer));
    proxy->m_collisionFilterMask = static_cast<int>(matrix_.Row(layer));
    // Pairs already found would live on; making the proxy anew drops them and finds the new set.
    bullet_->world.refreshBroadphaseProxy(&object);
    bullet_->queries.Insert(object, layer, Fixed(object));
    // Woken, so that a body at rest finds its pairs again before anyone reads them.
    if (!object.isStaticObject())
        object.activate(true);
}

void PhysicsWorld::Refilter(int layer) {
    for (Collider* c : colliders_) {
        if (c->object_ && c->syncedLayer_ == layer)
            RefilterObject(*c->object_, layer);
    }
    for (Rigidbody* b : bodies_) {
        if (b->body_ && b->syncedLayer_ == layer && !b->members_.empty())
            RefilterObject(*b->body_, layer);
    }
}

// ----- membership -----

Rigidbody* PhysicsWorld::NearestBody(const Collider& collider) const {
    for (const GameObject* o = &collider.Owner(); o != nullptr; o = o->Parent()) {
        for (size_t i = 0; i < o->ComponentCount(); ++i) {
            auto* body = dynamic_cast<Rigidbody*>(&o->ComponentAt(i));
            if (body != nullptr && body->world_ == this)
                return body;
        }
    }
    return nullptr;
}

void PhysicsWorld::Add(Collider& collider) {
    if (collider.world_ != nullptr)
        return;
    collider.world_ = this;
    if (collider.serial_ == 0)
        collider.serial_ = nextSerial_++;
    colliders_.push_back(&collider);
    Rigidbody* body = collider.JoinsBody() ? NearestBody(collider) : nullptr;
    if (body != nullptr) {
        Rebuild(*body);
    } else {
        AddOwnObject(collider);
    }
}

void PhysicsWorld::Remove(Collider& collider, bool deliver) {
    if (collider.world_ != this)
        return;
    std::erase(colliders_, &collider);
    // Out of the world first, so that the body's rebuild does not take the collider back in.
    collider.world_ = nullptr;
    Rigidbody* body = collider.body_;
    if (body != nullptr) {
        collider.body_ = nullptr;
        collider.childIndex_ = -1;
        Rebuild(*body);
    } else {
        RemoveOwnObject(collider);
    }
    ExitContactsOf(collider, deliver);
}

void PhysicsWorld::Rebuild(Collider& collider) {
    if (collider.world_ != this)
        return;
    // Leaving and joining again keeps the serial, so touching pairs carry on unbroken.
    Rigidbody* body = collider.body_;
    if (body != nullptr) {
        collider.body_ = nullptr;
        collider.childIndex_ = -1;
    } else {
        RemoveOwnObject(collider);
    }
    collider.shapeStale_ = true;
    Rigidbody* target = collider.JoinsBody() ? NearestBody(collider) : nullptr;
    if (body != nullptr && body != target)
        Rebuild(*body);
    if (target != nullptr) {
        Rebuild(*target);
    } else {
        AddOwnObject(collider);
    }
}

void PhysicsWorld::AddOwnObject(Collider& collider) {
    const Transform& t = collider.Owner().GetTransform();
    collider.syncedPosition_ = t.Position();
    collider.syncedRotation_ = t.Rotation();
    collider.syncedScale_ = t.LossyScale();
    collider.syncedLayer_ = collider.Owner().Layer();
    collider.syncedVersion_ = t.WorldVersion();
    if (!EnsureShape(collider, collider.syncedScale_))
        return;
    std::unique_ptr<btCollisionObject> object = Renew(collider.spareObject_);
    object->setCollisionShape(collider.shape_.get());
    object->setWorldTransform(ShapePose(collider, collider.syncedPosition_, collider.syncedRotation_));
    const bool controller = collider.IsCharacterController();
    object->setUserPointer(&collider);
    object->setUserIndex(controller ? kControllerObject : kColliderObject);
    collider.underBody_ = NearestBody(collider) != nullptr;
    const bool moving = controller || (collider.isTrigger_ && collider.underBody_);
    int flags = moving ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
    if (collider.isTrigger_)
        flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    object->setCollisionFlags(flags);
    bullet_->world.addCollisionObject(object.get(),
                                      static_cast<int>(LayerCollisionMatrix::Bit(collider.syncedLayer_)),
                                      static_cast<int>(matrix_.Row(collider.syncedLayer_)));
    // Moving objects are always simulated; static ones wake only the pairs of what moves.
    object->forceActivationState(moving ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
    bullet_->queries.Insert(*object, collider.syncedLayer_, !moving);
    collider.object_ = std::move(object);
}

void PhysicsWorld::RemoveOwnObject(Collider& collider) {
    if (!collider.object_)
        return;
    bullet_->queries.Erase(*collider.object_);
    bullet_->world.removeCollisionObject(collider.object_.get());
    collider.spareObject_ = std::move(collider.object_);
}

bool PhysicsWorld::EnsureShape(Collider& collider, const glm::vec3& scale) {
    const glm::vec3 size = glm::abs(scale);
    if (!collider.shape_ || collider.shapeStale_ || !collider.ShapeReusable() ||
        !Same(size, collider.shapeScale_)) {
        collider.shape_ = collider.MakeShape(size);
        collider.shapeScale_ = size;
        collider.shapeStale_ = false;
    }
    return collider.shape_ != nullptr;
}

void PhysicsWorld::Add(Rigidbody& body) {
    if (body.world_ != nullptr)
        return;
    body.world_ = this;
    bodies_.push_back(&body);
    Rebuild(body);
}

void PhysicsWorld::Remove(Rigidbody& body) {
    if (body.world_ != this)
        return;
    if (body.body_) {
        bullet_->queries.Erase(*body.body_);
        bullet_->world.removeRigidBody(body.body_.get());
    }
    // A body that comes back starts at rest, as a new one does.
    body.velocity_ = glm::vec3(0.0f);
    body.angularVelocity_ = glm::vec3(0.0f);
    std::erase(bodies_, &body);
    body.world_ = nullptr;
    std::vector<Collider*> members = std::move(leaving_);
    members.assign(body.members_.begin(), body.members_.end());
    body.members_.clear();
    for (Collider* m : members) {
        m->body_ = nullptr;
        m->childIndex_ = -1;
    }
    // Members go on as static colliders, or join a body further up; not those that leave with
    // the body (its object switched off), which would only join to leave again.
    const bool objectLeaves = !body.Owner().ActiveInHierarchy();
    for (Collider* m : members) {
        if (m->world_ != this || objectLeaves || !m->IsActiveAndEnabled())
            continue;
        Rigidbody* other = NearestBody(*m);
        if (other != nullptr) {
            Rebuild(*other);
        } else {
            AddOwnObject(*m);
        }
    }
    members.clear();
    leaving_ = std::move(members);
    if (body.body_)
        body.spare_ = std::move(body.body_);
    body.shape_.reset();
}

void PhysicsWorld::Rebuild(Rigidbody& body) {
    if (body.world_ != this)
        return;
    btDiscreteDynamicsWorld& world = bullet_->world;
    glm::vec3 velocity = body.velocity_;
    glm::vec3 angular = body.angularVelocity_;
    if (body.body_) {
        velocity = ToGlm(body.body_->getLinearVelocity());
        angular = ToGlm(body.body_->getAngularVelocity());
        world.removeRigidBody(body.body_.get());
    }
    GameObject& owner = body.Owner();
    const Transform& t = owner.GetTransform();
    body.syncedPosition_ = t.Position();
    body.syncedRotation_ = t.Rotation();
    body.syncedScale_ = t.LossyScale();
    body.syncedLayer_ = owner.Layer();
    body.syncedVersion_ = t.WorldVersion();

    // The members: solid colliders in the subtree whose nearest body is this one.
    body.members_.clear();
    std::vector<Collider*> found = std::move(found_);
    found.clear();
    CollidersIn(owner, found);
    for (Collider* c : found) {
        if (c->world_ == this && c->JoinsBody() && NearestBody(*c) == &body) {
            RemoveOwnObject(*c);
            c->body_ = &body;
            c->childIndex_ = static_cast<int>(body.members_.size());
            const glm::vec3 scale = c->Owner().GetTransform().LossyScale();
            c->syncedScale_ = scale;
            if (EnsureShape(*c, scale)) {
                body.members_.push_back(c);
            } else {
                c->body_ = nullptr;
                c->childIndex_ = -1;
            }
        }
    }
    found.clear();
    found_ = std::move(found);

    btCollisionShape* shape = nullptr;
    body.shape_.reset();
    Collider* only = body.members_.size() == 1 ? body.members_[0] : nullptr;
    if (only != nullptr && &only->Owner() == &owner && only->center_ == glm::vec3(0.0f)) {
        shape = only->shape_.get();
    } else if (body.members_.empty()) {
        shape = &bullet_->placeholder;
    } else {
        auto compound = std::make_unique<btCompoundShape>(true, static_cast<int>(body.members_.size()));
        const btTransform inverse = ToBt(body.syncedPosition_, body.syncedRotation_).inverse();
        for (Collider* m : body.members_) {
            const Transform& mt = m->Owner().GetTransform();
            const glm::quat rotation = mt.Rotation();
            const glm::vec3 centre = mt.Position() + rotation * (m->syncedScale_ * m->center_);
            // Members keep their place in the body's space, to see when it changes.
            m->syncedPosition_ = glm::inverse(body.syncedRotation_) * (mt.Position() - body.syncedPosition_);
            m->syncedVersion_ = mt.WorldVersion();
            compound->addChildShape(inverse * ToBt(centre, rotation), m->shape_.get());
        }
        body.shape_ = std::move(compound);
        shape = body.shape_.get();
    }

    btVector3 aabbMin, aabbMax;
    shape->getAabb(btTransform::getIdentity(), aabbMin, aabbMax);
    const btVector3 half = (aabbMax - aabbMin) * 0.5f;
    body.sweepRadius_ = std::max(0.001f, std::min({half.x(), half.y(), half.z()}));

    const float mass = body.kinematic_ ? 0.0f : body.mass_;
    btVector3 inertia(0, 0, 0);
    if (mass > 0.0f)
        shape->calculateLocalInertia(mass, inertia);
    if (!body.body_) {
        btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape, inertia);
        body.body_ = Renew(body.spare_, info);
        body.body_->setUserPointer(&body);
        body.body_->setUserIndex(kBodyObject);
    } else {
        body.body_->setCollisionShape(shape);
        body.body_->setMassProps(mass, inertia);
    }
    btRigidBody& rb = *body.body_;
    rb.setWorldTransform(ToBt(body.syncedPosition_, body.syncedRotation_));
    rb.setInterpolationWorldTransform(rb.getWorldTransform());
    int flags = rb.getCollisionFlags() &
                ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT);
    if (body.kinematic_)
        flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    rb.setCollisionFlags(flags);
    const int group =
        body.members_.empty() ? 0 : static_cast<int>(LayerCollisionMatrix::Bit(body.syncedLayer_));
    const int mask = body.members_.empty() ? 0 : static_cast<int>(matrix_.Row(body.syncedLayer_));
    world.addRigidBody(&rb, group, mask);
    bullet_->queries.Insert(rb, body.syncedLayer_, false);
    rb.forceActivationState(body.kinematic_ ? DISABLE_DEACTIVATION : ACTIVE_TAG);
    rb.activate(true);
    ApplyMotion(body);
    if (!body.kinematic_) {
        rb.setLinearVelocity(ToBt(velocity * body.LinearFactor()));
        rb.setAngularVelocity(ToBt(angular));
    }
}

void PhysicsWorld::ApplyMotion(Rigidbody& body) {
    if (!body.body_)
        return;
    btRigidBody& rb = *body.body_;
    // Drag as a slowing of 1 / (1 + drag * dt) per step, in Bullet's per-second damping form.
    auto damping = [&](float drag) {
        const float dt = lastStep_ > 0.0f ? lastStep_ : 0.02f;
        return std::clamp(1.0f - std::pow(1.0f + drag * dt, -1.0f / dt), 0.0f, 1.0f);
    };
    rb.setDamping(damping(body.drag_), damping(body.angularDrag_));
    rb.setLinearFactor(ToBt(body.LinearFactor()));
    const int c = body.constraints_;
    rb.setAngularFactor(btVector3((c & RigidbodyConstraints::FreezeRotationX) ? 0.0f : 1.0f,
                                  (c & RigidbodyConstraints::FreezeRotationY) ? 0.0f : 1.0f,
                                  (c & RigidbodyConstraints::FreezeRotationZ) ? 0.0f : 1.0f));
    int flags = rb.getFlags();
    flags = body.useGravity_ ? (flags & ~BT_DISABLE_WORLD_GRAVITY) : (flags | BT_DISABLE_WORLD_GRAVITY);
    rb.setFlags(flags);
    rb.setGravity(body.useGravity_ ? ToBt(gravity_) : btVector3(0, 0, 0));
    rb.activate(true);
}

// ----- the step -----

void PhysicsWorld::RegisterPhases(PhaseSlots& slots) {
    slots.Add(FramePhase::PhysicsStep, [this](World& world) { Step(world); });
    slots.Add(FramePhase::ContactDelivery, [this](World&) { Deliver(); });
}

void PhysicsWorld::Step(World& world) {
    const float dt = world.GetClock().FixedDeltaTime();
    if (!(dt > 0.0f))
        return;
    if (dt != lastStep_) {
        lastStep_ = dt;
        for (Rigidbody* b : bodies_) ApplyMotion(*b);
    }
    SyncPoses();
    for (Rigidbody* b : bodies_) {
        if (b->body_)
            b->preStepVelocity_ = ToGlm(b->body_->getLinearVelocity());
    }
    SweepFastBodies(dt);
    bullet_->world.stepSimulation(dt, 0, dt);
    bullet_->queries.MovedAll();
    WriteBack();
    FindContacts();
}

// Only transforms whose world version moved since we last looked are read again.
void PhysicsWorld::SyncPoses() {
    btDiscreteDynamicsWorld& world = bullet_->world;
    for (size_t i = 0; i < colliders_.size(); ++i) {
        Collider& c = *colliders_[i];
        if (!c.object_)
            continue;
        const GameObject& owner = c.Owner();
        const Transform& t = owner.GetTransform();
        if (owner.Layer() != c.syncedLayer_) {
            c.syncedLayer_ = owner.Layer();
            RefilterObject(*c.object_, c.syncedLayer_);
        }
        const std::uint64_t version = t.WorldVersion();
        if (version == c.syncedVersion_)
            continue;
        c.syncedVersion_ = version;
        if (!Same(t.LossyScale(), c.syncedScale_)) {
            Rebuild(c);
            continue;
        }
        const glm::vec3 position = t.Position();
        const glm::quat rotation = t.Rotation();
        if (Same(position, c.syncedPosition_) && Same(rotation, c.syncedRotation_))
            continue;
        c.syncedPosition_ = position;
        c.syncedRotation_ = rotation;
        if (!Finite(position) || !Finite(rotation)) {
            Log::Warning(
                "Physics: \"{0}\": refused position ({1}, {2}, {3}), the collider stays where it was",
                owner.Name(), position.x, position.y, position.z);
            continue;
        }
        c.object_->setWorldTransform(ShapePose(c, position, rotation));
        world.updateSingleAabb(c.object_.get());
        if (c.object_->isStaticObject()) {
            // Moved by game code, it moves from now on: its pairs with resting bodies must be
            // looked at again, which Bullet does only for objects that are awake.
            const int flags = c.object_->getCollisionFlags() & ~btCollisionObject::CF_STATIC_OBJECT;
            c.object_->setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
            c.object_->forceActivationState(DISABLE_DEACTIVATION);
            bullet_->queries.Insert(*c.object_, c.syncedLayer_, false);
        }
    }
    for (size_t i = 0; i < bodies_.size(); ++i) {
        Rigidbody& b = *bodies_[i];
        if (!b.body_)
            continue;
        const GameObject& owner = b.Owner();
        const Transform& t = owner.GetTransform();
        if (owner.Layer() != b.syncedLayer_) {
            b.syncedLayer_ = owner.Layer();
            if (!b.members_.empty())
                RefilterObject(*b.body_, b.syncedLayer_);
        }
        const std::uint64_t version = t.WorldVersion();
        bool rebuild = version != b.syncedVersion_ && !Same(t.LossyScale(), b.syncedScale_);
        for (Collider* m : b.members_) {
            const Transform& mt = m->Owner().GetTransform();
            if (&m->Owner() == &owner || mt.WorldVersion() == m->syncedVersion_)
                continue;
            m->syncedVersion_ = mt.WorldVersion();
            // A member on a child that moved relative to the body: its place in the shape changed.
            const glm::vec3 relative = glm::inverse(t.Rotation()) * (mt.Position() - t.Position());
            if (glm::any(glm::greaterThan(glm::abs(relative - m->syncedPosition_), glm::vec3(1e-5f))) ||
                !Same(mt.LossyScale(), m->syncedScale_)) {
                rebuild = true;
            }
        }
        if (rebuild) {
            Rebuild(b);
            continue;
        }
        if (version == b.syncedVersion_)
            continue;
        b.syncedVersion_ = version;
        const glm::vec3 position = t.Position();
        const glm::quat rotation = t.Rotation();
        if (Same(position, b.syncedPosition_) && Same(rotation, b.syncedRotation_))
            continue;
        b.syncedPosition_ = position;
        b.syncedRotation_ = rotation;
        if (!Finite(position) || !Finite(rotation)) {
            Log::Warning("Physics: \"{0}\": refused position ({1}, {2}, {3}), the body stays where it was",
                         owner.Name(), position.x, position.y, position.z);
            continue;
        }
        const btTransform pose = ToBt(position, rotation);
        b.body_->setWorldTransform(pose);
        if (!b.kinematic_) {
            // A kinematic body keeps its previous pose here, from which Bullet derives its velocity.
            b.body_->setInterpolationWorldTransform(pose);
            b.body_->activate(true);
        }
        world.updateSingleAabb(b.body_.get());
    }
}

void PhysicsWorld::SweepFastBodies(float dt) {
    for (Rigidbody* b : bodies_) {
        if (!b->body_ || b->kinematic_ || b->members_.empty() || !b->body_->isActive())
            continue;
        btRigidBody& rb = *b->body_;
        const glm::vec3 velocity = ToGlm(rb.getLinearVelocity());
        const float travel = glm::length(velocity) * dt;
        if (!(travel > 0.0f))
            continue;
        // Discrete bodies are swept too once a step carries them past their own half
        // thickness: content launches discrete projectiles far faster than that.
        if (b->detection_ == CollisionDetectionMode::Discrete && travel < b->sweepRadius_)
            continue;
        const btTransform& pose = rb.getWorldTransform();
        const glm::vec3 from = ToGlm(pose.getOrigin());
        const glm::quat rotation = ToGlm(pose.getRotation());
        RaycastHit hit;
        const LayerMask mask = matrix_.Row(b->syncedLayer_);
        // A sphere as thick as the body's thinnest side, led by the body's foremost point: as
        // cheap as Bullet's own swept sphere, and it does not let a long shot's tip sink in.
        const glm::vec3 direction = velocity / glm::length(velocity);
        const btCollisionShape* shape = rb.getCollisionShape();
        glm::vec3 lead;
        if (shape->isConvex()) {
            const btVector3 local = pose.getBasis().transpose() * ToBt(direction);
            lead = ToGlm(pose * static_cast<const btConvexShape*>(shape)->localGetSupportingVertex(local));
        } else {
            btVector3 lo, hi;
            rb.getAabb(lo, hi);
            const glm::vec3 half = ToGlm(hi - lo) * 0.5f;
            lead = ToGlm((lo + hi) * 0.5f) + direction * glm::dot(glm::abs(direction), half);
        }
        const glm::vec3 start = lead - direction * b->sweepRadius_;
        btSphereShape sphere(b->sweepRadius_);
        const bool found = Sweep(sphere, start, rotation, start + velocity * dt, hit, mask,
                                 QueryTriggers::Ignore, &b->Owner());
        if (!found)
            continue;
        // Put the body at the surface, a hair inside, and let the step make the contact.
        const float into = std::min(0.01f, 0.5f * b->sweepRadius_);
        rb.setWorldTransform(ToBt(from + direction * (hit.distance + into), rotation));
        rb.setInterpolationWorldTransform(rb.getWorldTransform());
        bullet_->world.updateSingleAabb(&rb);
    }
}

void PhysicsWorld::WriteBack() {
    for (Rigidbody* b : bodies_) {
        if (!b->body_ || b->kinematic_ || !b->body_->isActive())
            continue;
        btRigidBody& rb = *b->body_;
        const btTransform& pose = rb.getWorldTransform();
        glm::vec3 position = ToGlm(pose.getOrigin());
        glm::quat rotation = ToGlm(pose.getRotation());
        if (!Finite(position) || !Finite(rotation) || !Finite(ToGlm(rb.getLinearVelocity()))) {
            Log::Warning("Physics: \"{0}\": the body's motion became invalid; it is put back at rest",
                         b->Owner().Name());
            rb.setWorldTransform(ToBt(b->syncedPosition_, b->syncedRotation_));
            rb.setInterpolationWorldTransform(rb.getWorldTransform());
            rb.setLinearVelocity(btVector3(0, 0, 0));
            rb.setAngularVelocity(btVector3(0, 0, 0));
            continue;
        }
        Transform& t = b->Owner().GetTransform();
        t.SetPositionAndRotation(position, rotation);
        // What the transform holds after the round trip, so it does not read as game code's move.
        b->syncedPosition_ = t.Position();
        b->syncedRotation_ = t.Rotation();
        b->syncedVersion_ = t.WorldVersion();
    }
}

Collider* PhysicsWorld::ColliderOf(const btCollisionObject* object, int childIndex) const {
    if (object == nullptr)
        return nullptr;
    if (object->getUserIndex() == kColliderObject || object->getUserIndex() == kControllerObject)
        return static_cast<Collider*>(object->getUserPointer());
    if (object->getUserIndex() != kBodyObject)
        return nullptr;
    const auto* body = static_cast<const Rigidbody*>(object->getUserPointer());
    if (body->members_.empty())
        return nullptr;
    if (childIndex < 0 || childIndex >= static_cast<int>(body->members_.size()))
        return body->members_.front();
    return body->members_[static_cast<size_t>(childIndex)];
}

void PhysicsWorld::Moved(btCollisionObject& object) {
    bullet_->world.updateSingleAabb(&object);
    bullet_->queries.Moved(object);
}

}  // namespace engine
