/*
 * Converts between the mesh being drawn and the name kept for it in data. Built-in shapes are
 * recognised by shared pointer, not by content.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/log/Log.h"

namespace engine {

std::string MeshRenderer::PrimitiveNameOrEmpty() const {
    if (!mesh_)
        return "";
    for (int i = 0; i < 6; ++i) {
        const auto type = static_cast<PrimitiveType>(i);
        if (mesh_ == Mesh::SharedPrimitive(type))
            return std::string(PrimitiveName(type));
    }
    // Custom meshes give their own name, which reads back only if it matches a built-in shape.
    return mesh_->Name();
}

void MeshRenderer::SetPrimitiveByName(const std::string& name) {
    if (name.empty()) {
        mesh_.reset();
        return;
    }
    if (const auto type = PrimitiveFromName(name)) {
        SetPrimitive(*type);
    } else {
        Log::Error("MeshRenderer: no built-in mesh named \"{0}\"", name);
    }
}

}  // namespace engine
