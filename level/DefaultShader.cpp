/*
 * Moves renderer materials to another shader without losing the picture they show.
 * SetDefaultShader settles the shader name first, from its argument or the game settings, then
 * visits the renderers under each object. For each material the shown texture is looked up by
 * property name before the switch and stored under "_BaseMap" after it.
 */
#include "level/DefaultShader.h"

#include "core/config/IPrefabConfiguration.h"
#include "core/settings/GameSettings.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/render/Renderer.h"

#include <algorithm>
#include <memory>
#include <string_view>

namespace tarnwell::level {
namespace {

// An empty result stands for no override and makes SetDefaultShader return early.
std::string DefaultShaderOverride(const core::IPrefabConfigurationProvider& provider) {
    const core::IPrefabConfiguration* game = provider.GetConfigFor(std::string_view("Game"));
    if (game == nullptr || !game->HoldsConfigurationOf<core::GameSettings>(core::Config::GameSettings))
        return {};
    return game->GetConfigurationValue<core::GameSettings>(core::Config::GameSettings).DefaultShaderOverride;
}

// The texture the material shows: the main one of a lit material, else the first "...Texture",
// else its "_BaseMap".
std::shared_ptr<engine::Texture> ShownTexture(const engine::Material& material) {
    const std::vector<std::string> names = material.GetTexturePropertyNames();
    const auto has = [&](std::string_view n) {
        return std::find(names.begin(), names.end(), n) != names.end();
    };
    // Both properties are needed. With "_MainTex" alone the material falls through, and that name
    // does not match "Texture" below either.
    if (has("_BaseColor") && has("_MainTex"))
        return material.MainTexture();
    // Case-sensitive and matched anywhere in the name, so the order of the property names decides
    // between several matches.
    const auto named = std::find_if(names.begin(), names.end(), [](const std::string& n) {
        return n.find("Texture") != std::string::npos;
    });
    // Whatever this slot holds is the answer; "_BaseMap" is not tried after it.
    if (named != names.end())
        return material.GetTexture(*named);
    if (has("_BaseMap"))
        return material.GetTexture("_BaseMap");
    return nullptr;
}

}  // namespace

void SetDefaultShader(const std::vector<engine::GameObject*>& objects,
                      const core::IPrefabConfigurationProvider& provider,
                      const std::optional<std::string>& shaderName) {
    // An empty name passed in does not fall back to the settings; it switches nothing.
    const std::string shader = shaderName ? *shaderName : DefaultShaderOverride(provider);
    if (shader.empty())
        return;
    for (engine::GameObject* object : objects) {
        if (object->GetComponentInChildren<engine::ParticleSystem>(true) != nullptr)
            continue;
        for (engine::Renderer* renderer : object->GetComponentsInChildren<engine::Renderer>(true)) {
            engine::Material& material = renderer->GetMaterial();
            // Read before the shader changes, because the lookup depends on the property names of
            // the current one. The shared pointer keeps the texture alive across the switch.
            std::shared_ptr<engine::Texture> texture = ShownTexture(material);
            if (texture != nullptr && material.SetShader(shader))
                material.SetTexture("_BaseMap", std::move(texture));
        }
    }
}

}  // namespace tarnwell::level
