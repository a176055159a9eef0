/*
 * Finds a chain of bones by path and poses bones by rotation alone, never writing their positions.
 * AimChain spreads a turn towards a target over a chain, while SolveTwoBone bends a limb to reach
 * one. Both get world-space turns from FromToRotation and apply them through RotateBy, then read
 * the transforms again, since each turn can move what hangs below it.
 */
#include "engine/ik/IkChain.h"

#include "engine/log/Log.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

constexpr float kEpsilon = 1e-6f;

}  // namespace

void IkChain::Bind(const GameObject& owner, const std::vector<std::string>& paths, std::string_view solver) {
    bones_.clear();
    for (const std::string& path : paths) {
        GameObject* bone = owner.Find(path);
        if (bone == nullptr)
            Log::Error("{0} on {1}: no bone at {2}", solver, owner.Name(), path);
        // A missing bone keeps an empty slot, so that later bones still line up with their
        // weights; At gives null for it and AimChain skips it.
        bones_.emplace_back(bone);
    }
    bound_ = true;
}

Transform* IkChain::At(size_t i) const {
    GameObject* o = i < bones_.size() ? bones_[i].Get() : nullptr;
    return o == nullptr ? nullptr : &o->GetTransform();
}

glm::quat FromToRotation(const glm::vec3& from, const glm::vec3& to) {
    // Both vectors need a length above zero, or normalising them gives no direction.
    const glm::vec3 a = glm::normalize(from);
    const glm::vec3 b = glm::normalize(to);
    const float d = glm::dot(a, b);
    if (d > 1.0f - kEpsilon)
        return {1, 0, 0, 0};
    // Opposite vectors leave the axis open, so any perpendicular one serves for the half turn; Y
    // replaces X when `a` lies along X.
    if (d < -1.0f + kEpsilon) {
        glm::vec3 axis = glm::cross(glm::vec3(1, 0, 0), a);
        if (glm::dot(axis, axis) < kEpsilon)
            axis = glm::cross(glm::vec3(0, 1, 0), a);
        return glm::angleAxis(glm::pi<float>(), glm::normalize(axis));
    }
    const glm::vec3 axis = glm::cross(a, b);
    // Normalising (1 + d, cross) yields the half angle without trigonometry: at 90 degrees d is 0,
    // and w becomes 0.707, the cosine of 45.
    return glm::normalize(glm::quat(1.0f + d, axis.x, axis.y, axis.z));
}

void RotateBy(Transform& bone, const glm::quat& rotation, float weight) {
    if (weight <= 0.0f)
        return;
    const glm::quat turn = weight >= 1.0f ? rotation : glm::slerp(glm::quat(1, 0, 0, 0), rotation, weight);
    // In the parent's space, whose rotation is read once.
    const Transform* parent = bone.Parent();
    const glm::quat up = parent != nullptr ? parent->Rotation() : glm::quat(1, 0, 0, 0);
    // The turn is given in world space; going through the parent's rotation and back expresses it
    // as a local one.
    bone.SetLocalRotation(glm::inverse(up) * turn * up * bone.LocalRotation());
}

void AimChain(const IkChain& chain, const std::vector<float>& weights, Transform& aimed,
              const glm::vec3& axis, const glm::vec3& target, float weight, int iterations,
              float maxDegrees) {
    if (weight <= 0.0f)
        return;
    const float maxRadians = glm::radians(maxDegrees);
    for (int pass = 0; pass < iterations; ++pass) {
        for (size_t i = 0; i < chain.Size(); ++i) {
            Transform* bone = chain.At(i);
            if (bone == nullptr)
                continue;
            // Read afresh for each bone, so that each corrects only the error still left.
            const glm::vec3 from = aimed.Rotation() * axis;
            const glm::vec3 toTarget = target - aimed.Position();
            if (glm::dot(toTarget, toTarget) < kEpsilon || glm::dot(from, from) < kEpsilon)
                return;
            glm::quat turn = FromToRotation(from, toTarget);
            const float angle = glm::angle(turn);
            // The limit holds for one bone in one pass, not for the chain's total.
            if (angle > maxRadians)
                turn = glm::angleAxis(maxRadians, glm::axis(turn));
            // Later passes only finish what the first left, at full strength.
            const float w = (i < weights.size() ? weights[i] : 1.0f) * weight;
            // With a bone weight of 0.5 and a weight of 0.8, the first pass turns by 0.4 of the
            // way and later ones by 0.8.
            RotateBy(*bone, turn, pass == 0 ? w : weight);
        }
    }
}

void SolveTwoBone(Transform& upper, Transform& middle, Transform& end, const glm::vec3& target) {
    const glm::vec3 a = upper.Position();
    const glm::vec3 b = middle.Position();
    const glm::vec3 c = end.Position();
    const float l1 = glm::length(b - a);
    const float l2 = glm::length(c - b);
    if (l1 < kEpsilon || l2 < kEpsilon)
        return;
    glm::vec3 toTarget = target - a;
    // Keeps the triangle from going flat: lengths 3 and 4 allow 1.0001 to 6.9999, so a target too
    // far away leaves the limb almost straight.
    const float reach = std::clamp(glm::length(toTarget), std::abs(l1 - l2) + 1e-4f, l1 + l2 - 1e-4f);
    if (glm::length(toTarget) < kEpsilon)
        return;
    toTarget = glm::normalize(toTarget);
    // The elbow keeps to the side it bends to now; straight limbs bend away from the body's front.
    glm::vec3 bend = (b - a) - toTarget * glm::dot(b - a, toTarget);
    if (glm::dot(bend, bend) < kEpsilon)
        bend = glm::cross(toTarget, upper.Right());
    if (glm::dot(bend, bend) < kEpsilon)
        return;
    bend = glm::normalize(bend);
    // Law of cosines for the angle at the upper joint. Lengths 3 and 4 with reach 5 give 18 / 30 =
    // 0.6 and a sine of 0.8, so the elbow lies 1.8 along the target line and 2.4 to the side.
    const float cosA = std::clamp((l1 * l1 + reach * reach - l2 * l2) / (2.0f * l1 * reach), -1.0f, 1.0f);
    const float sinA = std::sqrt(1.0f - cosA * cosA);
    const glm::vec3 elbow = a + (toTarget * cosA + bend * sinA) * l1;
    RotateBy(upper, FromToRotation(b - a, elbow - a), 1.0f);
    // The upper turn has to come first, as the middle's aim is taken from where that turn leaves
    // the joints.
    const glm::vec3 nb = middle.Position();
    RotateBy(middle, FromToRotation(end.Position() - nb, target - nb), 1.0f);
}

}  // namespace engine
