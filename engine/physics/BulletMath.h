#pragma once
// Conversions between our maths types and Bullet's. Internal to the physics module.

#include <btBulletDynamicsCommon.h>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace engine::physics_detail {

inline btVector3 ToBt(const glm::vec3& v) {
    return {v.x, v.y, v.z};
}
inline glm::vec3 ToGlm(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}
inline btQuaternion ToBt(const glm::quat& q) {
    return {q.x, q.y, q.z, q.w};
}
inline glm::quat ToGlm(const btQuaternion& q) {
    return {q.w(), q.x(), q.y(), q.z()};
}
inline btTransform ToBt(const glm::vec3& position, const glm::quat& rotation) {
    return btTransform(ToBt(rotation), ToBt(position));
}
inline bool Finite(const glm::vec3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}
inline bool Finite(const glm::quat& q) {
    return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w);
}
/// Bit-for-bit equality: a NaN equals itself, so a refused value is not seen as new each step.
template <class T>
bool Same(const T& a, const T& b) {
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}

/// Bullet's default collision margin eats into small boxes and hulls; keep it below a fifth of
/// the thinnest half size.
inline float MarginFor(float smallestHalfSize) {
    return std::min(0.04f, 0.2f * smallestHalfSize);
}

/// Which component a Bullet object's user pointer names.
enum ObjectKind : int { kColliderObject = 1, kBodyObject = 2, kControllerObject = 3 };

}  // namespace engine::physics_detail
