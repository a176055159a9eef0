/*
 * Ties a collider component to the PhysicsWorld: enabling adds it, disabling or destroying takes
 * it out, and a changed shape is rebuilt there. While world_ is null, a setter only stores its
 * value and marks the shape stale. Bounds are worked out from the transform and LocalBounds, so
 * they need no world.
 */
#include "engine/physics/Collider.h"

#include "engine/di/Container.h"
#include "engine/log/Log.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

#include <btBulletDynamicsCommon.h>

#include <fmt/format.h>

namespace engine {

using namespace physics_detail;

Collider::Collider() = default;

Collider::~Collider() {
    if (world_ != nullptr)
        world_->Remove(*this, false);
}

void Collider::SetIsTrigger(bool trigger) {
    if (trigger == isTrigger_)
        return;
    isTrigger_ = trigger;
    ShapeChanged();
}

void Collider::SetCenter(const glm::vec3& center) {
    if (!Finite(center)) {
        Refuse("center", fmt::format("({}, {}, {})", center.x, center.y, center.z));
        return;
    }
    center_ = center;
    ShapeChanged();
}

Rigidbody* Collider::AttachedRigidbody() const {
    // body_ is set only for members of a body's shape; a collider with its own object, such as a
    // trigger, has its body looked up by the world.
    if (body_ != nullptr)
        return body_;
    return world_ != nullptr ? world_->NearestBody(*this) : nullptr;
}

Bounds Collider::GetBounds() const {
    const Bounds local = LocalBounds();
    const glm::mat4 toWorld = GetTransform().LocalToWorldMatrix();
    const glm::vec3 lo = local.Min();
    const glm::vec3 hi = local.Max();
    Bounds out;
    // The bits of i pick the corner: 5 is hi.x, lo.y, hi.z. All eight are needed, since under
    // rotation any of them may become an extreme.
    for (int i = 0; i < 8; ++i) {
        const glm::vec3 corner((i & 1) ? hi.x : lo.x, (i & 2) ? hi.y : lo.y, (i & 4) ? hi.z : lo.z);
        const glm::vec3 world(toWorld * glm::vec4(corner, 1.0f));
        // Seeding with the first corner keeps the world origin out of the box.
        if (i == 0) {
            out = Bounds{world, glm::vec3(0.0f)};
        } else {
            out.Encapsulate(world);
        }
    }
    return out;
}

glm::vec3 Collider::ClosestPointOnBounds(const glm::vec3& point) const {
    const Bounds b = GetBounds();
    return glm::clamp(point, b.Min(), b.Max());
}

void Collider::OnEnable() {
    if (auto* world = GetWorld().FindModule<PhysicsWorld>())
        world->Add(*this);
}

void Collider::OnDisable() {
    if (world_ != nullptr)
        world_->Remove(*this);
}

void Collider::ShapeChanged() {
    shapeStale_ = true;
    if (world_ != nullptr)
        world_->Rebuild(*this);
}

void Collider::Refuse(std::string_view field, std::string_view value) const {
    Log::Warning("Physics: \"{0}\": {1} refused {2} = {3}", Owner().Name(), TypeName(typeid(*this)), field,
                 value);
}

}  // namespace engine
