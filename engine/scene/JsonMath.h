/*
 * Lets nlohmann::json convert glm vectors and quaternions directly; the functions sit in namespace
 * glm because argument-dependent lookup searches the namespace of the converted type.
 */
#pragma once
// JSON forms of the maths types: vectors and colours as arrays, quaternions as [x, y, z, w].

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <nlohmann/json.hpp>

namespace glm {

template <length_t L, class T, qualifier Q>
void to_json(nlohmann::json& j, const vec<L, T, Q>& v) {
    j = nlohmann::json::array();
    for (length_t i = 0; i < L; ++i) j.push_back(v[i]);
}
template <length_t L, class T, qualifier Q>
void from_json(const nlohmann::json& j, vec<L, T, Q>& v) {
    // The length must match exactly, so [1, 2] read as a vec3 throws before any component of v is
    // written.
    if (!j.is_array() || j.size() != static_cast<size_t>(L)) {
        throw nlohmann::json::type_error::create(
            302, "expected an array of " + std::to_string(L) + " numbers", &j);
    }
    for (length_t i = 0; i < L; ++i) v[i] = j.at(static_cast<size_t>(i)).get<T>();
}
template <class T, qualifier Q>
void to_json(nlohmann::json& j, const qua<T, Q>& q) {
    j = nlohmann::json::array({q.x, q.y, q.z, q.w});
}
template <class T, qualifier Q>
void from_json(const nlohmann::json& j, qua<T, Q>& q) {
    if (!j.is_array() || j.size() != 4) {
        throw nlohmann::json::type_error::create(302, "expected [x, y, z, w]", &j);
    }
    // The constructor takes w first, while the array holds it last at index 3.
    q = qua<T, Q>(j[3].get<T>(), j[0].get<T>(), j[1].get<T>(), j[2].get<T>());
}

}  // namespace glm
