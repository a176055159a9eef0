/*
 * Works out world poses on demand from local position, rotation and scale. Readers in world space
 * go through UpdateWorld, which brings the parent chain up to date first and then keeps the result
 * until something marks it stale. Writers in world space convert the value into the parent's space
 * and hand it to the local setters, so all marking runs through MarkChanged. worldStale_ and
 * freshChild_ together hold the rule the marking relies on: a fresh transform has a fresh parent,
 * and that parent knows it has a fresh child.
 */
#include "engine/scene/Transform.h"

#include "engine/scene/GameObject.h"

#include <glm/gtc/matrix_transform.hpp>

#include <cmath>

namespace engine {

Transform* Transform::Parent() const {
    GameObject* parent = owner_->Parent();
    return parent != nullptr ? &parent->GetTransform() : nullptr;
}

// Translation times rotation times scale, so a point is scaled first and moved last: with no
// rotation, position x 5 and scale 2, local x 1 lands at 7.
glm::mat4 Transform::LocalMatrix() const {
    glm::mat4 m = glm::translate(glm::mat4(1.0f), localPosition_);
    m *= glm::mat4_cast(localRotation_);
    return glm::scale(m, localScale_);
}

// A stale transform's subtree is stale too (a fresh one's parent is fresh), so marking stops at
// the first stale one, and does not visit children at all when none was read.
void Transform::MarkSubtreeChanged() {
    worldStale_ = true;
    ++version_;
    if (!freshChild_)
        return;
    freshChild_ = false;
    for (size_t i = 0; i < owner_->ChildCount(); ++i) owner_->Child(i).GetTransform().MarkChanged();
}

void Transform::UpdateWorld() const {
    if (!worldStale_)
        return;
    ++computations_;
    if (const Transform* parent = Parent()) {
        world_ = parent->LocalToWorldMatrix() * LocalMatrix();
        worldRotation_ = parent->Rotation() * localRotation_;
        // Set only after the parent was refreshed by the calls above. Without it the parent's next
        // change would stop at its freshChild_ test and this transform would keep an outdated
        // world pose.
        parent->freshChild_ = true;
    } else {
        world_ = LocalMatrix();
        worldRotation_ = localRotation_;
    }
    worldStale_ = false;
}

std::uint64_t Transform::WorldVersion() const {
    UpdateWorld();  // the next change marks again, and so moves the version
    return version_;
}

const glm::mat4& Transform::LocalToWorldMatrix() const {
    UpdateWorld();
    return world_;
}

glm::vec3 Transform::Position() const {
    // A root's local position is its world position, so it is answered without working out the
    // matrix.
    if (Parent() == nullptr)
        return localPosition_;
    UpdateWorld();
    return glm::vec3(world_[3]);
}

glm::quat Transform::Rotation() const {
    UpdateWorld();
    return worldRotation_;
}

// Multiplies scales per axis up the chain and ignores rotation. Under a parent scaled (2, 1, 1), a
// child turned 90 degrees about Z still reports (2, 1, 1), though its own X axis now lies along
// the parent's unscaled Y.
glm::vec3 Transform::LossyScale() const {
    const Transform* parent = Parent();
    return parent != nullptr ? parent->LossyScale() * localScale_ : localScale_;
}

void Transform::SetPosition(const glm::vec3& world) {
    const Transform* parent = Parent();
    SetLocalPosition(parent != nullptr ? parent->InverseTransformPoint(world) : world);
}

void Transform::SetPositionAndRotation(const glm::vec3& p, const glm::quat& r) {
    const Transform* parent = Parent();
    if (parent == nullptr) {
        SetLocalPose(p, r);
    } else {
        // World rotation is parent * local, so local is inverse(parent) * world. Both parts go in
        // through one SetLocalPose, which marks the subtree once.
        SetLocalPose(parent->InverseTransformPoint(p), glm::inverse(parent->Rotation()) * r);
    }
}

void Transform::SetRotation(const glm::quat& world) {
    const Transform* parent = Parent();
    SetLocalRotation(parent != nullptr ? glm::inverse(parent->Rotation()) * world : world);
}

glm::vec3 Transform::TransformPoint(const glm::vec3& local) const {
    return glm::vec3(LocalToWorldMatrix() * glm::vec4(local, 1.0f));
}

glm::vec3 Transform::InverseTransformPoint(const glm::vec3& world) const {
    return glm::vec3(WorldToLocalMatrix() * glm::vec4(world, 1.0f));
}

void Transform::LookAt(const glm::vec3& worldTarget, const glm::vec3& worldUp) {
    const glm::vec3 direction = worldTarget - Position();
    // Compares the squared distance, so the limit is 1e-6 units; normalizing a zero vector would
    // give NaN.
    if (glm::dot(direction, direction) < 1e-12f)
        return;
    const glm::vec3 forward = glm::normalize(direction);
    glm::vec3 up = worldUp;
    if (std::abs(glm::dot(forward, glm::normalize(up))) > 0.9999f)
        up = glm::vec3(0, 0, 1);
    // Columns right, up, forward for a +Z-forward basis.
    const glm::vec3 right = glm::normalize(glm::cross(up, forward));
    const glm::vec3 trueUp = glm::cross(forward, right);
    SetRotation(glm::quat_cast(glm::mat3(right, trueUp, forward)));
}

glm::quat Transform::FromEuler(const glm::vec3& degrees) {
    const glm::vec3 r = glm::radians(degrees);
    const glm::quat qx = glm::angleAxis(r.x, glm::vec3(1, 0, 0));
    const glm::quat qy = glm::angleAxis(r.y, glm::vec3(0, 1, 0));
    const glm::quat qz = glm::angleAxis(r.z, glm::vec3(0, 0, 1));
    return qy * qx * qz;
}

glm::vec3 Transform::ToEuler(const glm::quat& q) {
    // Inverse of R = Ry * Rx * Rz; angles in [0, 360).
    const glm::mat3 m = glm::mat3_cast(glm::normalize(q));
    const float sx = -m[2][1];  // row 1, column 2
    float x = 0;
    float y = 0;
    float z = 0;
    // Near x = ±90 degrees (within about a quarter degree) the atan2 arguments below shrink
    // towards zero, and only a combination of y and z can be told. The other branch gives all of
    // it to y: (90, 30, 10) comes back as (90, 20, 0), the same rotation.
    if (std::abs(sx) < 0.99999f) {
        x = std::asin(sx);
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        x = sx > 0 ? glm::half_pi<float>() : -glm::half_pi<float>();
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0;
    }
    auto wrap = [](float deg) {
        float w = std::fmod(deg, 360.0f);
        if (w < 0)
            w += 360.0f;
        // A tiny negative angle such as -0.0001 becomes 359.9999 above; it is reported as 0
        // instead.
        if (w >= 359.9995f)
            w = 0.0f;
        return w;
    };
    return {wrap(glm::degrees(x)), wrap(glm::degrees(y)), wrap(glm::degrees(z))};
}

}  // namespace engine
