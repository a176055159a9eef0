// Ray, line and shape casts, sphere overlaps and the static geometry handed to navigation.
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
#include <optional>

namespace engine {

using namespace physics_detail;

// The exact test for a single collider, made once a hit is known. MayAccept is its coarse
// counterpart for a whole Bullet object.
bool PhysicsWorld::Accepts(const Collider& collider, LayerMask mask, QueryTriggers triggers) const {
    if (triggers == QueryTriggers::Ignore && collider.IsTrigger())
        return false;
    return (LayerCollisionMatrix::Bit(collider.Owner().Layer()) & mask) != 0;
}

// Sorts out objects before any shape test. For a body, true only means that some member is on a
// wanted layer, so callers still have to pass the collider they hit to Accepts.
bool PhysicsWorld::MayAccept(const btBroadphaseProxy& proxy, LayerMask mask) const {
    const auto* object = static_cast<const btCollisionObject*>(proxy.m_clientObject);
    // A body's compound may hold colliders of child objects on other layers than its own.
    if (object->getUserIndex() == kBodyObject) {
        const auto* body = static_cast<const Rigidbody*>(object->getUserPointer());
        return std::ranges::any_of(body->members_, [mask](const Collider* c) {
            return (LayerCollisionMatrix::Bit(c->Owner().Layer()) & mask) != 0;
        });
    }
    // For objects other than bodies, the filter group is compared with the mask as a layer bit.
    return (static_cast<LayerMask>(proxy.m_collisionFilterGroup) & mask) != 0;
}

namespace {

void Fill(RaycastHit& hit, Collider& collider, float distance, const glm::vec3& point,
          const glm::vec3& normal) {
    hit.collider = &collider;
    hit.gameObject = &collider.Owner();
    hit.rigidbody = collider.AttachedRigidbody();
    // A collider attached to a body reports the body's transform, which may belong to another
    // object than `gameObject`.
    hit.transform = hit.rigidbody != nullptr ? &hit.rigidbody->GetTransform() : &collider.GetTransform();
    hit.distance = distance;
    hit.point = point;
    hit.normal = normal;
}

// Drops whole objects without contact response when triggers are ignored. An object that passes
// may still contain a trigger collider, which Accepts rejects later.
bool SkipsTriggers(const btCollisionObject* object, QueryTriggers triggers) {
    return triggers == QueryTriggers::Ignore && !object->hasContactResponse();
}

}  // namespace

bool PhysicsWorld::Raycast(const glm::vec3& origin, const glm::vec3& direction, RaycastHit& hit,
                           float maxDistance, LayerMask mask, QueryTriggers triggers) const {
    // The comparisons are written as !(x > 0) so that NaN fails them too. On any rejected input
    // `hit` is left untouched.
    const float length = glm::length(direction);
    if (!Finite(origin) || !Finite(direction) || !(length > 0.0f) || std::isnan(maxDistance) ||
        !(maxDistance > 0.0f))
        return false;
    // Normalising makes maxDistance a world distance whatever the length of `direction`: (0, 0, 2)
    // with a maxDistance of 10 ends 10 units away, not 20.
    const glm::vec3 dir = direction / length;
    // Bullet wants a finite segment; a long one does for "no limit".
    const float reach = std::isfinite(maxDistance) ? maxDistance : 1.0e6f;
    return Linecast(origin, origin + dir * reach, hit, mask, triggers);
}

// Finds the closest accepted collider on the segment. The callback filters twice: needsCollision
// by object before the shape is tested, addSingleResult by collider once a hit is known.
bool PhysicsWorld::Linecast(const glm::vec3& start, const glm::vec3& end, RaycastHit& hit, LayerMask mask,
                            QueryTriggers triggers) const {
    if (!Finite(start) || !Finite(end) || start == end)
        return false;
    struct Callback final : btCollisionWorld::ClosestRayResultCallback {
        const PhysicsWorld* world;
        LayerMask mask;
        QueryTriggers triggers;
        Collider* found = nullptr;
        Callback(const btVector3& from, const btVector3& to, const PhysicsWorld* w, LayerMask m,
                 QueryTriggers t)
            : ClosestRayResultCallback(from, to), world(w), mask(m), triggers(t) {}
        bool needsCollision(btBroadphaseProxy* proxy) const override {
            return !SkipsTriggers(static_cast<const btCollisionObject*>(proxy->m_clientObject), triggers) &&
                   world->MayAccept(*proxy, mask);
        }
        btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override {
            // For a compound, Bullet passes the child's index in m_triangleIndex, which ColliderOf
            // needs to tell the colliders of one body apart. Without local info -1 is passed.
            const int child =
                result.m_localShapeInfo != nullptr ? result.m_localShapeInfo->m_triangleIndex : -1;
            Collider* c = world->ColliderOf(result.m_collisionObject, child);
            // Returning the current closest fraction leaves the search as it was, so a rejected
            // collider does not hide an accepted one behind it.
            if (c == nullptr || !world->Accepts(*c, mask, triggers))
                return m_closestHitFraction;
            found = c;
            return ClosestRayResultCallback::addSingleResult(result, normalInWorldSpace);
        }
    } callback(ToBt(start), ToBt(end), this, mask, triggers);
    bullet_->world.rayTest(ToBt(start), ToBt(end), callback);
    if (!callback.hasHit() || callback.found == nullptr)
        return false;
    // The fraction runs from 0 at `start` to 1 at `end`: on a segment 20 long, a hit at 0.25 gives
    // a distance of 5.
    Fill(hit, *callback.found, glm::length(end - start) * callback.m_closestHitFraction,
         ToGlm(callback.m_hitPointWorld), glm::normalize(ToGlm(callback.m_hitNormalWorld)));
    return true;
}

// Keeps the closest hit of a moving convex shape, skipping colliders of the `ignore_` object and
// surfaces the motion does not run into. `found` always belongs to the hit stored in the base
// class, as both are set together.
class PhysicsWorld::SweepCallback final : public btCollisionWorld::ClosestConvexResultCallback {
public:
    SweepCallback(const btVector3& from, const btVector3& to, const PhysicsWorld& world, LayerMask mask,
                  QueryTriggers triggers, const GameObject* ignore)
        : ClosestConvexResultCallback(from, to),
          world_(world),
          mask_(mask),
          triggers_(triggers),
          ignore_(ignore),
          direction_((to - from).normalized()) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (SkipsTriggers(object, triggers_) || !world_.MayAccept(*proxy, mask_))
            return false;
        // Sweeping against the mover's own shapes would cost a penetration solve each time.
        const GameObject* owner = ignore_ != nullptr ? OwnerOf(object) : nullptr;
        // An object without a known owner is still swept against; addSingleResult repeats the
        // ignore test for the collider that was hit.
        return owner == nullptr || !Within(*owner, ignore_);
    }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool normalInWorldSpace) override {
        const int child = result.m_localShapeInfo != nullptr ? result.m_localShapeInfo->m_triangleIndex : -1;
        Collider* c = world_.ColliderOf(result.m_hitCollisionObject, child);
        if (c == nullptr || !world_.Accepts(*c, mask_, triggers_))
            return m_closestHitFraction;
        // Here both the collider's own object and its body's object are tested, since the two can
        // differ for a collider attached to a body further up.
        if (ignore_ != nullptr) {
            const Rigidbody* body = c->AttachedRigidbody();
            if (Within(c->Owner(), ignore_) || (body != nullptr && Within(body->Owner(), ignore_)))
                return m_closestHitFraction;
        }
        // Bullet may hand over the normal in the hit object's space; it has to be in world space
        // before it is compared with the sweep direction.
        const btVector3 normal =
            normalInWorldSpace
                ? result.m_hitNormalLocal
                : result.m_hitCollisionObject->getWorldTransform().getBasis() * result.m_hitNormalLocal;
        // Surfaces the shape leaves or only grazes (a wall beside a downward sweep) do not stop it.
        if (normal.dot(direction_) > -0.02f)
            return m_closestHitFraction;
        found = c;
        return ClosestConvexResultCallback::addSingleResult(result, normalInWorldSpace);
    }

    Collider* found = nullptr;

private:
    const PhysicsWorld& world_;
    LayerMask mask_;
    QueryTriggers triggers_;
    const GameObject* ignore_;
    btVector3 direction_;
};

// Shared by SphereCast and BoxCast. The same rotation is used at both ends, so the shape slides
// without turning. Equal end points are rejected, as the callback needs a direction to judge the
// normals by.
bool PhysicsWorld::Sweep(const btConvexShape& shape, const glm::vec3& from, const glm::quat& rotation,
                         const glm::vec3& to, RaycastHit& hit, LayerMask mask, QueryTriggers triggers,
                         const GameObject* ignore) const {
    if (!Finite(from) || !Finite(to) || !Finite(rotation) || from == to)
        return false;
    SweepCallback callback(ToBt(from), ToBt(to), *this, mask, triggers, ignore);
    bullet_->world.convexSweepTest(&shape, ToBt(from, rotation), ToBt(to, rotation), callback);
    if (!callback.hasHit() || callback.found == nullptr)
        return false;
    btVector3 normal = callback.m_hitNormalWorld;
    // A zero normal is passed on as it is, because normalising it would divide by zero.
    if (normal.length2() > 0.0f)
        normal.normalize();
    // The distance is how far the shape's centre travels until contact, not the distance from
    // `from` to the hit point.
    Fill(hit, *callback.found, glm::length(to - from) * callback.m_closestHitFraction,
         ToGlm(callback.m_hitPointWorld), ToGlm(normal));
    return true;
}

namespace {

// Replaces an infinite distance with a finite one, shorter than the 1.0e6 used by Raycast. Callers
// reject NaN first; it would end up as the long default here.
float Reach(float maxDistance) {
    return std::isfinite(maxDistance) ? maxDistance : 1.0e4f;
}

}  // namespace

bool PhysicsWorld::SphereCast(const glm::vec3& origin, float radius, const glm::vec3& direction,
                              RaycastHit& hit, float maxDistance, LayerMask mask,
                              QueryTriggers triggers) const {
    const float length = glm::length(direction);
    // Checks only what is needed to build the sphere and the end point. Whether both end points
    // are finite is left to Sweep.
    if (!(radius > 0.0f) || !std::isfinite(radius) || !(length > 0.0f) || std::isnan(maxDistance) ||
        !(maxDistance > 0.0f))
        return false;
    btSphereShape sphere(radius);
    return Sweep(sphere, origin, glm::quat(1, 0, 0, 0), origin + direction / length * Reach(maxDistance), hit,
                 mask, triggers, nullptr);
}

bool PhysicsWorld::BoxCast(const glm::vec3& center, const glm::vec3& halfExtents, const glm::vec3& direction,
                           RaycastHit& hit, const glm::quat& orientation, float maxDistance, LayerMask mask,
                           QueryTriggers triggers) const {
    const float length = glm::length(direction);
    if (!Finite(halfExtents) || glm::any(glm::lessThanEqual(halfExtents, glm::vec3(0.0f))) ||
        !(length > 0.0f) || std::isnan(maxDistance) || !(maxDistance > 0.0f))
        return false;
    btBoxShape box(ToBt(halfExtents));
    // Bullet counts a box's margin within its half extents, so the thinnest side decides it: half
    // extents of (2, 1, 0.1) pass 0.1 to MarginFor.
    box.setMargin(MarginFor(std::min({halfExtents.x, halfExtents.y, halfExtents.z})));
    return Sweep(box, center, glm::normalize(orientation), center + direction / length * Reach(maxDistance),
                 hit, mask, triggers, nullptr);
}

std::vector<Collider*> PhysicsWorld::OverlapSphere(const glm::vec3& center, float radius, LayerMask mask,
                                                   QueryTriggers triggers) const {
    std::vector<Collider*> out;
    OverlapSphere(center, radius, out, mask, triggers);
    return out;
}

namespace {

// Whether a sphere touches a box, capsule or sphere, from the closest point of the shape; none
// for any other shape. The shapes carry their scale and margin in these sizes.
std::optional<bool> PrimitiveTouches(const btCollisionShape& shape, const btTransform& pose,
                                     const btVector3& centre, btScalar radius) {
    // Moves the sphere's centre into the shape's own frame, where the shape is centred and aligned
    // with the axes. Lengths are compared squared, which saves the square root.
    const btVector3 local = pose.invXform(centre);
    switch (shape.getShapeType()) {
        case SPHERE_SHAPE_PROXYTYPE: {
            // Two spheres touch when their centres are no further apart than both radii together.
            // With radii 1 and 0.5 and centres 1.2 apart, 1.44 is below 2.25, so they touch.
            const btScalar reach = static_cast<const btSphereShape&>(shape).getRadius() + radius;
            return local.length2() <= reach * reach;
        }
        case BOX_SHAPE_PROXYTYPE: {
            // Clamping gives the point of the box nearest to the centre. For half extents of 1 and
            // a centre at (2, 0, 0) that is (1, 0, 0), so a radius of 1 just touches. A centre
            // inside the box is its own nearest point, and any radius touches.
            const btVector3 half = static_cast<const btBoxShape&>(shape).getHalfExtentsWithMargin();
            const btVector3 nearest(std::clamp(local.x(), -half.x(), half.x()),
                                    std::clamp(local.y(), -half.y(), half.y()),
                                    std::clamp(local.z(), -half.z(), half.z()));
            return (local - nearest).length2() <= radius * radius;
        }
        case CAPSULE_SHAPE_PROXYTYPE: {
            const auto& capsule = static_cast<const btCapsuleShape&>(shape);
            const int axis = capsule.getUpAxis();
            // The half height covers only the straight part without the round ends. The capsule is
            // treated as that segment along its axis, thickened by its radius.
            const btScalar halfHeight = capsule.getHalfHeight();
            btVector3 nearest(0, 0, 0);
            nearest[axis] = std::clamp(local[axis], -halfHeight, halfHeight);
            const btScalar reach = capsule.getRadius() + radius;
            return (local - nearest).length2() <= reach * reach;
        }
        default:
            return std::nullopt;
    }
}

// Must list exactly the types PrimitiveTouches handles, because Candidates::Process dereferences
// its result without testing it.
bool IsPrimitive(const btCollisionShape& shape) {
    const int type = shape.getShapeType();
    return type == SPHERE_SHAPE_PROXYTYPE || type == BOX_SHAPE_PROXYTYPE || type == CAPSULE_SHAPE_PROXYTYPE;
}

// One child of another type sends the whole compound to the contact test, and so does a compound
// nested in a compound. An empty compound passes and then yields no collider.
bool AllPrimitive(const btCollisionShape& shape) {
    if (!shape.isCompound())
        return IsPrimitive(shape);
    const auto& compound = static_cast<const btCompoundShape&>(shape);
    for (int i = 0; i < compound.getNumChildShapes(); ++i) {
        if (!IsPrimitive(*compound.getChildShape(i)))
            return false;
    }
    return true;
}

}  // namespace

// The query index gives the candidates; boxes, capsules and spheres are answered by their
// closest point, anything else (meshes) by Bullet's contact test against that one object.
size_t PhysicsWorld::OverlapSphere(const glm::vec3& center, float radius, std::vector<Collider*>& out,
                                   LayerMask mask, QueryTriggers triggers) const {
    // Cleared before the checks, so invalid input leaves an empty list and not the results of an
    // earlier query.
    out.clear();
    if (!Finite(center) || !(radius > 0.0f) || !std::isfinite(radius))
        return 0;
    struct ContactCallback final : btCollisionWorld::ContactResultCallback {
        const PhysicsWorld* world;
        const btCollisionObject* query;
        LayerMask mask;
        QueryTriggers triggers;
        std::vector<Collider*>* out;
        btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* a, int, int indexA,
                                 const btCollisionObjectWrapper* b, int, int indexB) override {
            // Bullet may pass the query sphere as either object, so the other one and its index
            // are picked by comparison.
            const bool aIsQuery = a->getCollisionObject() == query;
            Collider* c =
                world->ColliderOf((aIsQuery ? b : a)->getCollisionObject(), aIsQuery ? indexB : indexA);
            // Positive distances are points that are near but not touching. A mesh can report many
            // points for one collider; the duplicates are removed at the end.
            if (c != nullptr && point.getDistance() <= 0.0f && world->Accepts(*c, mask, triggers))
                out->push_back(c);
            return 0;
        }
    };
    // Receives the candidates from the query index and picks the cheaper test for each: closest
    // point for primitives, contactPairTest for the rest.
    struct Candidates final : btDbvt::ICollide {
        const PhysicsWorld* world;
        LayerMask mask;
        QueryTriggers triggers;
        btVector3 centre;
        btScalar radius;
        ContactCallback* contacts;
        btCollisionWorld* bulletWorld;
        btCollisionObject* query;
        std::vector<Collider*>* out;
        void Add(const btCollisionObject& object, int child) const {
            Collider* c = world->ColliderOf(&object, child);
            if (c != nullptr && world->Accepts(*c, mask, triggers))
                out->push_back(c);
        }
        void Process(const btDbvtNode* leaf) override {
            auto* object = static_cast<btCollisionObject*>(leaf->data);
            // Skips the query sphere itself and objects without a broadphase proxy; MayAccept
            // below dereferences the proxy.
            const btBroadphaseProxy* proxy = object->getBroadphaseHandle();
            if (object == query || proxy == nullptr || SkipsTriggers(object, triggers))
                return;
            const btCollisionShape& shape = *object->getCollisionShape();
            // Primitives are answered by their closest point and each collider found is checked
            // against the mask then; only the contact test of the rest is worth sparing.
            if (!AllPrimitive(shape)) {
                if (world->MayAccept(*proxy, mask))
                    bulletWorld->contactPairTest(query, object, *contacts);
                return;
            }
            const btTransform& pose = object->getWorldTransform();
            if (!shape.isCompound()) {
                if (*PrimitiveTouches(shape, pose, centre, radius))
                    Add(*object, -1);
                return;
            }
            const auto& compound = static_cast<const btCompoundShape&>(shape);
            for (int i = 0; i < compound.getNumChildShapes(); ++i) {
                // A child's pose is relative to its compound, so it is combined with the object's
                // pose first. The child's index then leads Add to the right collider.
                if (*PrimitiveTouches(*compound.getChildShape(i), pose * compound.getChildTransform(i),
                                      centre, radius))
                    Add(*object, i);
            }
        }
    };
    // The query sphere and its object belong to the world state and are set up anew for each
    // query. Although the method is const, two overlap queries on one world must not run at the
    // same time.
    bullet_->querySphere.setUnscaledRadius(radius);
    bullet_->queryObject.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(center)));
    ContactCallback contacts;
    contacts.world = this;
    contacts.query = &bullet_->queryObject;
    contacts.mask = mask;
    contacts.triggers = triggers;
    contacts.out = &out;
    Candidates candidates;
    candidates.world = this;
    candidates.mask = mask;
    candidates.triggers = triggers;
    candidates.centre = ToBt(center);
    candidates.radius = radius;
    candidates.contacts = &contacts;
    candidates.bulletWorld = &bullet_->world;
    candidates.query = &bullet_->queryObject;
    candidates.out = &out;
    const btVector3 reach(radius, radius, radius);
    // The index is searched with the box around the sphere, so candidates near its corners can
    // still lie outside the sphere and fail the exact test.
    bullet_->queries.Query(ToBt(center) - reach, ToBt(center) + reach, mask, candidates);
    // Sorting by serial makes the result independent of the order in the index and puts duplicates
    // side by side, as std::unique needs.
    std::sort(out.begin(), out.end(),
              [](const Collider* x, const Collider* y) { return x->Serial() < y->Serial(); });
    out.erase(std::unique(out.begin(), out.end()), out.end());
    return out.size();
}

// ----- static geometry -----

namespace {

void AppendBox(StaticGeometry& out, const glm::mat4& toWorld, const glm::vec3& min, const glm::vec3& max) {
    const auto base = static_cast<std::uint32_t>(out.vertices.size());
    for (int i = 0; i < 8; ++i) {
        // The bits of i choose the corner: bit 0 for x, bit 1 for y, bit 2 for z. Corner 5 is
        // binary 101 and so takes max.x, min.y and max.z; the face table depends on this
        // numbering.
        const glm::vec3 corner((i & 1) ? max.x : min.x, (i & 2) ? max.y : min.y, (i & 4) ? max.z : min.z);
        out.vertices.emplace_back(toWorld * glm::vec4(corner, 1.0f));
    }
    // Two triangles a face, wound outwards.
    static constexpr std::uint32_t kFaces[36] = {
        0, 4, 6, 0, 6, 2,  // -x
        1, 3, 7, 1, 7, 5,  // +x
        0, 1, 5, 0, 5, 4,  // -y
        2, 6, 7, 2, 7, 3,  // +y
        0, 2, 3, 0, 3, 1,  // -z
        4, 5, 7, 4, 7, 6,  // +z
    };
    for (std::uint32_t i : kFaces) out.indices.push_back(base + i);
}

}  // namespace

// Appends to `out` without clearing it, so several calls can gather into one mesh. Triangle meshes
// are copied as they are; any other shape is replaced by a box.
void PhysicsWorld::CollectStaticGeometry(LayerMask mask, StaticGeometry& out) const {
    for (const Collider* c : colliders_) {
        // Leaves out whatever does not block or may move: triggers, controllers and colliders
        // attached to a body, kinematic ones included. Colliders without a Bullet object have no
        // shape to read.
        if (c->IsTrigger() || c->IsCharacterController() || c->AttachedRigidbody() != nullptr || !c->object_)
            continue;
        if ((LayerCollisionMatrix::Bit(c->Owner().Layer()) & mask) == 0)
            continue;
        const btCollisionShape* shape = c->object_->getCollisionShape();
        const btTransform& pose = c->object_->getWorldTransform();
        if (shape->getShapeType() == TRIANGLE_MESH_SHAPE_PROXYTYPE) {
            // Mesh colliders hold their triangles already scaled; only the pose is left to apply.
            const auto* mesh = static_cast<const btBvhTriangleMeshShape*>(shape);
            const btStridingMeshInterface* data = mesh->getMeshInterface();
            const unsigned char* vertexBase = nullptr;
            int vertexCount = 0, vertexStride = 0, indexStride = 0, faces = 0;
            PHY_ScalarType vertexType{}, indexType{};
            const unsigned char* indexBase = nullptr;
            // Asks for part 0 only, and the unlock below must name the same part. The strides are
            // in bytes, hence the byte pointers.
            data->getLockedReadOnlyVertexIndexBase(&vertexBase, vertexCount, vertexType, vertexStride,
                                                   &indexBase, indexStride, faces, indexType, 0);
            const auto base = static_cast<std::uint32_t>(out.vertices.size());
            for (int v = 0; v < vertexCount; ++v) {
                // Vertices are read as floats and indices below as ints without looking at the
                // returned types, so mesh colliders have to store their data in these formats.
                const auto* f = reinterpret_cast<const float*>(vertexBase + v * vertexStride);
                out.vertices.push_back(ToGlm(pose * btVector3(f[0], f[1], f[2])));
            }
            for (int t = 0; t < faces; ++t) {
                const auto* idx = reinterpret_cast<const int*>(indexBase + t * indexStride);
                // Indices count from the mesh's first vertex and are shifted by what `out` already
                // held: with a base of 100, the triangle 0, 1, 2 becomes 100, 101, 102.
                for (int k = 0; k < 3; ++k) out.indices.push_back(base + static_cast<std::uint32_t>(idx[k]));
            }
            data->unLockReadOnlyVertexBase(0);
            continue;
        }
        btVector3 lo, hi;
        if (shape->getShapeType() == BOX_SHAPE_PROXYTYPE) {
            const btVector3 half = static_cast<const btBoxShape*>(shape)->getHalfExtentsWithMargin();
            lo = -half;
            hi = half;
        } else {
            // Bounds are taken in the shape's own frame and turned with the pose afterwards, which
            // fits a rotated shape better than its world bounds would. A sphere of radius 1 is
            // thus handed over as a cube at least 2 wide.
            shape->getAabb(btTransform::getIdentity(), lo, hi);
        }
        btScalar m[16];
        pose.getOpenGLMatrix(m);
        glm::mat4 toWorld;
        // Both matrices are stored column by column, so i / 4 is the column and i % 4 the row.
        // Elements 12 to 14, the translation, land in toWorld[3].
        for (int i = 0; i < 16; ++i) toWorld[i / 4][i % 4] = m[i];
        AppendBox(out, toWorld, ToGlm(lo), ToGlm(hi));
    }
}

}  // namespace engine
