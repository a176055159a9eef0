/*
 * Registers the light with its world's render system on enable, if the world has one, and on
 * disable leaves through system_.
 */
#include "engine/render/Light.h"

#include "engine/render/RenderSystem.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"

namespace engine {

glm::vec3 Light::Direction() const {
    return GetTransform().Forward();
}

void Light::OnEnable() {
    if (auto* system = GetWorld().FindModule<RenderSystem>())
        system->Add(*this);
}

void Light::OnDisable() {
    if (system_ != nullptr)
        system_->Remove(*this);
}

}  // namespace engine
