#pragma once
// Bones of a solver, named by path from the solver's object and found when first needed. A path
// that does not resolve is logged once, with the solver and the path, and left out.

#include "engine/scene/GameObject.h"
#include "engine/scene/Handle.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <string>
#include <vector>

namespace engine {

class IkChain {
public:
    /// Resolves `paths` below `owner`; `solver` names the component in messages.
    void Bind(const GameObject& owner, const std::vector<std::string>& paths, std::string_view solver);
    [[nodiscard]] bool Bound() const { return bound_; }
    /// Bone i, or null when it did not resolve or is gone.
    [[nodiscard]] Transform* At(size_t i) const;
    [[nodiscard]] size_t Size() const { return bones_.size(); }

private:
    std::vector<Handle<GameObject>> bones_;
    bool bound_ = false;
};

/// The rotation that turns direction `from` onto `to` (both non-zero).
glm::quat FromToRotation(const glm::vec3& from, const glm::vec3& to);

/// Turns `bone` in world space by `rotation`, scaled by `weight` (0..1).
void RotateBy(Transform& bone, const glm::quat& rotation, float weight);

/// Turns a chain (root first), bone by bone with its weight, so that `axis` of `aimed` (local)
/// points at `target`; `iterations` passes, each bone's turn capped at `maxDegrees`.
void AimChain(const IkChain& chain, const std::vector<float>& weights, Transform& aimed,
              const glm::vec3& axis, const glm::vec3& target, float weight, int iterations,
              float maxDegrees = 180.0f);

/// Bends a two-bone limb (upper, middle, end) so that its end reaches `target` (or as near as it
/// can), keeping the plane it bends in.
void SolveTwoBone(Transform& upper, Transform& middle, Transform& end, const glm::vec3& target);

}  // namespace engine
