#pragma once
// A physics surface material by name. Files are "PhysicMaterials/<Name>.json":
// {"name": ..., "dynamicFriction": 0.6, "staticFriction": 0.6, "bounciness": 0}.

#include <nlohmann/json.hpp>

#include <string>

namespace tarnwell::core {

struct PhysicMaterial {
    std::string Name;
    float DynamicFriction = 0.6f;
    float StaticFriction = 0.6f;
    float Bounciness = 0.0f;
};

/// Throws nlohmann::json::exception when a field has the wrong form; "name" is required.
inline PhysicMaterial PhysicMaterialFromJson(const nlohmann::json& json) {
    return {json.at("name").get<std::string>(), json.value("dynamicFriction", 0.6f),
            json.value("staticFriction", 0.6f), json.value("bounciness", 0.0f)};
}

}  // namespace tarnwell::core
