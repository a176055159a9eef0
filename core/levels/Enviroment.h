/*
 * Holds the template name and position of a level's environment as a plain value: nothing is
 * checked, and an empty name is kept as given.
 */
#pragma once

#include "core/levels/IEnviroment.h"

#include <utility>

namespace tarnwell::core {

class Enviroment final : public IEnviroment {
public:
    Enviroment(std::string enviromentPrefabName, glm::vec3 enviromentPosition)
        : enviromentPrefabName_(std::move(enviromentPrefabName)), enviromentPosition_(enviromentPosition) {}

    [[nodiscard]] const std::string& EnvironmentPrefabName() const override { return enviromentPrefabName_; }
    void SetEnvironmentPrefabName(std::string name) override { enviromentPrefabName_ = std::move(name); }
    [[nodiscard]] glm::vec3 EnviromentPosition() const override { return enviromentPosition_; }
    void SetEnviromentPosition(glm::vec3 position) override { enviromentPosition_ = position; }

    // Positions are compared exactly, without tolerance. This operator also lets two
    // std::optional<Enviroment> values be compared, where two empty ones are equal.
    friend bool operator==(const Enviroment& a, const Enviroment& b) {
        return a.enviromentPrefabName_ == b.enviromentPrefabName_ &&
               a.enviromentPosition_ == b.enviromentPosition_;
    }

private:
    std::string enviromentPrefabName_;
    glm::vec3 enviromentPosition_;
};

}  // namespace tarnwell::core
