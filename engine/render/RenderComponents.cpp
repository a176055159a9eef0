/*
 * Ties component types to the names they have in data. RegisterRenderComponents gives the registry
 * each type with its keys and the members or accessor pairs behind them. Most values pass straight
 * through those; a renderer's materials go through two converters here, which must agree on the
 * keys they write and read.
 */
#include "engine/render/RenderComponents.h"

#include "engine/render/Skybox.h"

#include "engine/log/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteRenderer.h"

namespace engine {
namespace {

// Only the shader's name and the colour are written, so anything else set on a material is not
// carried by the data.
nlohmann::json MaterialsToJson(const Renderer& r) {
    // Made an array explicitly: a default json value is null, which MaterialsFromJson would refuse
    // for a renderer without materials.
    nlohmann::json list = nlohmann::json::array();
    for (const Material& m : r.Materials()) {
        list.push_back({{"shader", std::string(m.GetShader().Name())}, {"color", m.Color()}});
    }
    return list;
}

// Throws nlohmann's type error for a malformed list, which template reading reports with the
// field's path; an unknown shader name is content that still loads, with the default shader.
void MaterialsFromJson(Renderer& r, const nlohmann::json& list) {
    if (!list.is_array())
        throw nlohmann::json::type_error::create(302, "expected a list of materials", &list);
    // Gathered apart and handed over at the end, so an entry that throws halfway leaves the
    // renderer's materials as they were.
    std::vector<Material> materials;
    for (const nlohmann::json& entry : list) {
        Material m;
        // Both keys are optional; a missing one keeps what a new Material starts with.
        if (entry.contains("shader"))
            m.SetShader(entry.at("shader").get<std::string>());
        if (entry.contains("color"))
            m.SetColor(entry.at("color").get<glm::vec4>());
        materials.push_back(std::move(m));
    }
    r.SetMaterials(std::move(materials));
}

}  // namespace

// The strings are the keys that stored data uses, so renaming one cuts off the data written under
// the old name.
void RegisterRenderComponents(ComponentRegistry& registry) {
    registry.Register<Skybox>("Skybox")
        .Field("skyColor", &Skybox::skyColor)
        .Field("horizonColor", &Skybox::horizonColor)
        .Field("groundColor", &Skybox::groundColor);
    // Given as getter and setter pairs, so that loading goes through the camera's setters instead
    // of writing its members directly.
    registry.Register<Camera>("Camera")
        .Property("orthographic", &Camera::Orthographic, &Camera::SetOrthographic)
        .Property("fieldOfView", &Camera::FieldOfView, &Camera::SetFieldOfView)
        .Property("orthographicSize", &Camera::OrthographicSize, &Camera::SetOrthographicSize)
        .Property("nearClipPlane", &Camera::NearClipPlane, &Camera::SetNearClipPlane)
        .Property("farClipPlane", &Camera::FarClipPlane, &Camera::SetFarClipPlane)
        .Property("clearFlags", &Camera::ClearFlagsName, &Camera::SetClearFlagsName)
        .Property("backgroundColor", &Camera::BackgroundColor, &Camera::SetBackgroundColor)
        .Property("depth", &Camera::Depth, &Camera::SetDepth)
        .Property("cullingMask", &Camera::CullingMask, &Camera::SetCullingMask)
        .Property("shadows", &Camera::Shadows, &Camera::SetShadows)
        .Property("drawnWithInterface", &Camera::DrawnWithInterface, &Camera::SetDrawnWithInterface)
        .Property("interfaceSortingOrder", &Camera::InterfaceSortingOrder, &Camera::SetInterfaceSortingOrder);
    // The mesh is stored by name, so it comes back as a shared built-in shape; geometry made in
    // code is not stored.
    registry.Register<MeshRenderer>("MeshRenderer")
        .Property("mesh", &MeshRenderer::PrimitiveNameOrEmpty, &MeshRenderer::SetPrimitiveByName)
        .Property("materials", &MaterialsToJson, &MaterialsFromJson)
        .Property("castShadows", &MeshRenderer::CastShadows, &MeshRenderer::SetCastShadows);
    registry.Register<SpriteRenderer>("SpriteRenderer")
        .Property("color", &SpriteRenderer::Color, &SpriteRenderer::SetColor)
        .Property("sortingOrder", &SpriteRenderer::SortingOrder, &SpriteRenderer::SetSortingOrder);
    registry.Register<Light>("Light")
        .Property("color", &Light::Color, &Light::SetColor)
        .Property("intensity", &Light::Intensity, &Light::SetIntensity);
}

}  // namespace engine
