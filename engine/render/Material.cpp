/*
 * Keeps a material's property values in one name-to-value list per type and reads them back with
 * fallbacks. Setters replace or append through SetNamed without asking the shader, so a value can
 * sit under a name the current shader doesn't declare. Getters search the list first; colours and
 * floats then fall back to the shader's default.
 */
#include "engine/render/Material.h"

#include "engine/log/Log.h"

#include <algorithm>

namespace engine {
namespace {

// V deduces as const in the getters, so this serves both reading and SetNamed.
template <class V>
auto FindNamed(V& values, std::string_view name) {
    return std::find_if(values.begin(), values.end(), [name](const auto& v) { return v.first == name; });
}

template <class V, class T>
void SetNamed(V& values, std::string_view name, T value) {
    // Overwriting a match keeps each name unique in its list.
    auto it = FindNamed(values, name);
    if (it != values.end()) {
        it->second = std::move(value);
    } else {
        values.emplace_back(std::string(name), std::move(value));
    }
}

}  // namespace

bool Material::SetShader(std::string_view name) {
    // Held in a local first, so a failed look-up never leaves shader_ null.
    const Shader* shader = Shader::Find(name);
    if (shader == nullptr) {
        Log::Error("Material: no shader named \"{0}\"", name);
        return false;
    }
    shader_ = shader;
    return true;
}

glm::vec4 Material::GetColor(std::string_view name) const {
    auto it = FindNamed(colors_, name);
    if (it != colors_.end())
        return it->second;
    const ShaderProperty* p = shader_->FindProperty(name);
    return p != nullptr ? p->defaultValue : glm::vec4(1.0f);
}

void Material::SetColor(std::string_view name, const glm::vec4& color) {
    SetNamed(colors_, name, color);
}

float Material::GetFloat(std::string_view name) const {
    auto it = FindNamed(floats_, name);
    if (it != floats_.end())
        return it->second;
    const ShaderProperty* p = shader_->FindProperty(name);
    // Defaults are four-component; a float takes x, so (0.5, 0, 0, 0) reads as 0.5.
    return p != nullptr ? p->defaultValue.x : 0.0f;
}

void Material::SetFloat(std::string_view name, float value) {
    SetNamed(floats_, name, value);
}

std::shared_ptr<Texture> Material::GetTexture(std::string_view name) const {
    auto it = FindNamed(textures_, name);
    return it != textures_.end() ? it->second : nullptr;
}

void Material::SetTexture(std::string_view name, std::shared_ptr<Texture> texture) {
    SetNamed(textures_, name, std::move(texture));
}

std::vector<std::string> Material::GetTexturePropertyNames() const {
    std::vector<std::string> names;
    for (const ShaderProperty& p : shader_->Properties()) {
        if (p.type == ShaderPropertyType::Texture)
            names.emplace_back(p.name);
    }
    return names;
}

}  // namespace engine
