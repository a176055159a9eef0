/*
 * Publishes the three gradient colours as a "Skybox" material in the settings of the owner's scene
 * when enabled, and empties that slot when disabled.
 */
#include "engine/render/Skybox.h"

#include "engine/render/Material.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace engine {

void Skybox::OnEnable() {
    auto* render = GetWorld().FindModule<RenderSystem>();
    if (render == nullptr)
        return;
    // Built once per enable: a colour field changed later does not rebuild this material.
    Material sky;
    sky.SetShader("Skybox");
    sky.SetColor("_SkyColor", skyColor);
    sky.SetColor("_HorizonColor", horizonColor);
    sky.SetColor("_GroundColor", groundColor);
    render->SettingsFor(Owner().GetScene()).skybox = std::move(sky);
}

void Skybox::OnDisable() {
    if (auto* render = GetWorld().FindModule<RenderSystem>())
        render->SettingsFor(Owner().GetScene()).skybox.reset();
}

}  // namespace engine
