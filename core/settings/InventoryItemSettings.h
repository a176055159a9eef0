#pragma once
// Preview of a firearm while it is readied.

#include <glm/vec3.hpp>

#include <string>

namespace tarnwell::core {

struct InventoryItemSettings {
    std::string PreviewPrefabName;
    glm::vec3 PreviewPosition = glm::vec3(0.0f);
    glm::vec3 PreviewRotation = glm::vec3(0.0f);
};

}  // namespace tarnwell::core
