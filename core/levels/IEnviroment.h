#pragma once
// The environment model of a level and its position.

#include <glm/vec3.hpp>

#include <string>

namespace tarnwell::core {

class IEnviroment {
public:
    virtual ~IEnviroment() = default;
    [[nodiscard]] virtual const std::string& EnvironmentPrefabName() const = 0;
    virtual void SetEnvironmentPrefabName(std::string name) = 0;
    [[nodiscard]] virtual glm::vec3 EnviromentPosition() const = 0;
    virtual void SetEnviromentPosition(glm::vec3 position) = 0;
};

}  // namespace tarnwell::core
