#pragma once
// The base of components that draw a mesh: its materials (one per sub-mesh; the renderer owns
// them) and its bounds. While active and enabled it is listed with the world's RenderSystem
// (added before the objects are made), which draws it for every camera whose culling mask
// holds the object's layer.

#include "engine/render/Geometry.h"
#include "engine/render/Material.h"
#include "engine/scene/Component.h"

#include <vector>

namespace engine {

class Mesh;
class RenderSystem;

class Renderer : public Component {
public:
    Renderer() : materials_(1) {}

    /// One per sub-mesh; a sub-mesh past the list draws with the last one.
    [[nodiscard]] std::vector<Material>& Materials() { return materials_; }
    [[nodiscard]] const std::vector<Material>& Materials() const { return materials_; }
    void SetMaterials(std::vector<Material> materials);
    /// The first material (a renderer always has at least one).
    [[nodiscard]] Material& GetMaterial() { return materials_.front(); }
    [[nodiscard]] const Material& GetMaterial() const { return materials_.front(); }

    /// What is drawn, or null for nothing.
    [[nodiscard]] virtual const Mesh* DrawnMesh() const = 0;
    /// The mesh's box in world space (a point at the object's position without a mesh).
    [[nodiscard]] Bounds WorldBounds() const;

    /// Whether it darkens what lies behind it from the sun, where a camera draws shadows.
    [[nodiscard]] bool CastShadows() const { return castShadows_; }
    void SetCastShadows(bool cast) { castShadows_ = cast; }

    void OnEnable() override;
    void OnDisable() override;

protected:
    // Draw order among blended items; only sprites set it, kept here so drawing reads it without a cast.
    int sortingOrder_ = 0;

private:
    friend class RenderSystem;
    std::vector<Material> materials_;
    bool castShadows_ = true;
    RenderSystem* system_ = nullptr;
    int systemIndex_ = -1;
};

}  // namespace engine
