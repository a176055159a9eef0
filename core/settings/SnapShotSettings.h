#pragma once
// How the thumbnail of a template is photographed.

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <string>

namespace tarnwell::core {

struct SnapShotSettings {
    /// Sensor size of the snapshot camera.
    glm::vec2 Size = glm::vec2(0.0f);
    glm::vec2 Pivot = glm::vec2(0.0f);
    float UnitPerPixeles = 600.0f;
    glm::vec3 Position = glm::vec3(0.0f);
    glm::vec3 Scale = glm::vec3(1.0f);
    glm::vec3 Rotation = glm::vec3(0.0f);
    /// Up to 1 an orthographic camera of this size, above 1 a perspective one.
    float CameraSize = 1.0f;
    glm::vec3 CameraPosition = glm::vec3(0.0f);
    glm::vec3 CameraRotation = glm::vec3(0.0f);
    bool AllLayers = false;
    /// When set, every renderer of the photographed object switches to this shader.
    std::string Shader;
    bool DebugMode = false;
    std::string PrefabOverride;
};

}  // namespace tarnwell::core
