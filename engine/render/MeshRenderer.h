#pragma once
// Draws a mesh: a built-in shape by name or any mesh made in code or read from data.

#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"

#include <memory>
#include <string>
#include <string_view>

namespace engine {

class MeshRenderer final : public Renderer {
public:
    [[nodiscard]] const Mesh* DrawnMesh() const override { return mesh_.get(); }
    [[nodiscard]] const std::shared_ptr<const Mesh>& GetMesh() const { return mesh_; }
    void SetMesh(std::shared_ptr<const Mesh> mesh) { mesh_ = std::move(mesh); }
    /// The shared built-in shape.
    void SetPrimitive(PrimitiveType type) { mesh_ = Mesh::SharedPrimitive(type); }

    /// Data form: a built-in shape's name, "" for none; an unknown name logs an error and
    /// leaves the mesh as it was.
    [[nodiscard]] std::string PrimitiveNameOrEmpty() const;
    void SetPrimitiveByName(const std::string& name);

private:
    std::shared_ptr<const Mesh> mesh_;
};

}  // namespace engine
