#pragma once
// Position, rotation and scale of a scene object relative to its parent.
// Axes: +X right, +Y up, +Z forward. Euler angles are degrees, applied Z, then X, then Y.
//
// The world matrix and rotation are kept and worked out again only after this transform or an
// ancestor changed, so reading an unchanged world pose walks no parent chain. A change marks the
// subtree, but only the part read since its last change: a marked transform's subtree is marked
// already, and a transform none of whose children was read has nothing below to mark (animation
// moves every bone of every character each frame, and most of what hangs from them is never
// read). `WorldVersion()` moves on each such change.

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cstdint>

namespace engine {

class GameObject;

class Transform {
public:
    explicit Transform(GameObject& owner) : owner_(&owner) {}

    [[nodiscard]] GameObject& Owner() const { return *owner_; }
    /// The parent's transform, or null at the root.
    [[nodiscard]] Transform* Parent() const;

    [[nodiscard]] const glm::vec3& LocalPosition() const { return localPosition_; }
    [[nodiscard]] const glm::quat& LocalRotation() const { return localRotation_; }
    [[nodiscard]] const glm::vec3& LocalScale() const { return localScale_; }
    // Setting the value a transform already has is no change: its world pose stays worked
    // out and its version stays (animation writes every bone every frame, most of them still).
    void SetLocalPosition(const glm::vec3& p) {
        if (p == localPosition_)
            return;
        localPosition_ = p;
        MarkChanged();
    }
    void SetLocalRotation(const glm::quat& r) {
        const glm::quat normalized = glm::normalize(r);
        if (normalized == localRotation_)
            return;
        localRotation_ = normalized;
        MarkChanged();
    }
    void SetLocalScale(const glm::vec3& s) {
        if (s == localScale_)
            return;
        localScale_ = s;
        MarkChanged();
    }
    /// Both at once, as a pose is written: one change for the two.
    void SetLocalPose(const glm::vec3& p, const glm::quat& r) {
        const glm::quat normalized = glm::normalize(r);
        if (p == localPosition_ && normalized == localRotation_)
            return;
        localPosition_ = p;
        localRotation_ = normalized;
        MarkChanged();
    }
    [[nodiscard]] glm::vec3 LocalEulerAngles() const { return ToEuler(localRotation_); }
    void SetLocalEulerAngles(const glm::vec3& degrees) { SetLocalRotation(FromEuler(degrees)); }

    [[nodiscard]] glm::vec3 Position() const;
    [[nodiscard]] glm::quat Rotation() const;
    [[nodiscard]] glm::vec3 LossyScale() const;
    void SetPosition(const glm::vec3& world);
    void SetRotation(const glm::quat& world);
    [[nodiscard]] glm::vec3 EulerAngles() const { return ToEuler(Rotation()); }
    void SetEulerAngles(const glm::vec3& degrees) { SetRotation(FromEuler(degrees)); }
    void SetPositionAndRotation(const glm::vec3& p, const glm::quat& r);

    [[nodiscard]] glm::vec3 Forward() const { return Rotation() * glm::vec3(0, 0, 1); }
    [[nodiscard]] glm::vec3 Up() const { return Rotation() * glm::vec3(0, 1, 0); }
    [[nodiscard]] glm::vec3 Right() const { return Rotation() * glm::vec3(1, 0, 0); }

    /// Turns forward towards a world point; nothing happens when the point is this position.
    void LookAt(const glm::vec3& worldTarget, const glm::vec3& worldUp = {0, 1, 0});
    void Translate(const glm::vec3& worldOffset) { SetPosition(Position() + worldOffset); }
    void Rotate(const glm::vec3& eulerDegrees) { SetLocalRotation(localRotation_ * FromEuler(eulerDegrees)); }

    [[nodiscard]] glm::mat4 LocalMatrix() const;
    [[nodiscard]] const glm::mat4& LocalToWorldMatrix() const;
    [[nodiscard]] glm::mat4 WorldToLocalMatrix() const { return glm::inverse(LocalToWorldMatrix()); }
    [[nodiscard]] glm::vec3 TransformPoint(const glm::vec3& local) const;
    [[nodiscard]] glm::vec3 InverseTransformPoint(const glm::vec3& world) const;
    [[nodiscard]] glm::vec3 TransformDirection(const glm::vec3& local) const { return Rotation() * local; }

    static glm::quat FromEuler(const glm::vec3& degrees);
    static glm::vec3 ToEuler(const glm::quat& rotation);

    /// Moves on whenever the world pose may have changed (this transform's or an ancestor's
    /// change, a new parent); compare it with a kept value for a cheap "changed since".
    [[nodiscard]] std::uint64_t WorldVersion() const;
    /// How many times the world pose was worked out (diagnostics).
    [[nodiscard]] std::uint64_t WorldComputations() const { return computations_; }
    /// The parent changed under this transform (GameObject calls it).
    void ParentChanged() { MarkChanged(); }

private:
    // A stale transform's subtree is stale already: only a fresh one has anything to mark.
    void MarkChanged() {
        if (!worldStale_)
            MarkSubtreeChanged();
    }
    void MarkSubtreeChanged();
    void UpdateWorld() const;

    GameObject* owner_;
    mutable glm::mat4 world_{1.0f};
    mutable glm::quat worldRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    mutable bool worldStale_ = true;
    // Set when a child's world pose is worked out; cleared when marking has reached every child.
    // False: no child is fresh, so neither is anything below.
    mutable bool freshChild_ = false;
    mutable std::uint64_t computations_ = 0;
    std::uint64_t version_ = 0;
    glm::vec3 localPosition_{0.0f};
    glm::quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 localScale_{1.0f};
};

}  // namespace engine
