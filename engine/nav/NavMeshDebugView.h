#pragma once
// Shows the navigation meshes as lines: every polygon edge as a thin unlit bar lifted a little
// above the surface, drawn by the renderer like any mesh (so screenshots show it). Put it on an
// object of its own; it takes that object's MeshRenderer (adding one) and refreshes the lines
// whenever a mesh changes.

#include "engine/scene/Component.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

class Mesh;
class MeshRenderer;

class NavMeshDebugView final : public Component {
public:
    glm::vec4 color{0.1f, 0.9f, 1.0f, 1.0f};
    /// Thickness of the bars and their height above the surface, metres.
    float lineWidth = 0.04f;
    float lift = 0.05f;

    /// Rebuilds the lines now if any mesh changed since the last time.
    void Refresh();
    /// Number of edges drawn.
    [[nodiscard]] size_t EdgeCount() const { return edgeCount_; }

    /// Bars along the segments (pairs of points).
    static std::shared_ptr<Mesh> MakeLines(const std::vector<glm::vec3>& segments, float width, float lift);

    void Awake() override;
    void LateUpdate() override { Refresh(); }

private:
    MeshRenderer* renderer_ = nullptr;
    std::vector<std::uint64_t> seen_;
    size_t edgeCount_ = 0;
};

}  // namespace engine
