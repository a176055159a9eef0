#pragma once
// Builds the navigation mesh of one agent type at run time from the scene's geometry, and owns
// it: the mesh goes when the surface is destroyed.
//
// Geometry comes from the render meshes of the objects it collects (every object of the loaded
// scenes, or only the descendants of the surface's own object) on the layers of `layerMask`, or
// from the static physics colliders on those layers; physics knows no hierarchy, so colliders are
// always collected from the whole world.

#include "engine/nav/NavGeometry.h"
#include "engine/nav/NavMesh.h"
#include "engine/scene/Component.h"

#include <cstdint>
#include <string>

namespace engine {

class NavigationSystem;

class NavMeshSurface final : public Component {
public:
    /// The size and slope figures of the build; `agentTypeId` names the mesh for the agents.
    NavMeshBuildSettings settings;
    /// Collect the descendants of this object only (else every object of the loaded scenes).
    bool collectChildren = true;
    std::uint32_t layerMask = 0xffffffffu;
    /// Build from static physics colliders instead of render meshes.
    bool useColliders = false;

    /// Builds the whole mesh now. False, with a log line, when nothing walkable was found; a
    /// mesh built before is then gone too.
    bool BuildNavMesh();
    /// Rebuilds only the tiles whose geometry changed since the last build; returns how many.
    int UpdateNavMesh();
    /// The world's mesh of this surface's agent type, or null.
    [[nodiscard]] NavMesh* Mesh() const;

    /// Data form of `collectChildren`: "Children" or "All".
    [[nodiscard]] std::string CollectObjectsName() const { return collectChildren ? "Children" : "All"; }
    /// Unknown names log an error and keep the setting.
    void SetCollectObjectsName(const std::string& name);
    /// Data form of `useColliders`: "PhysicsColliders" or "RenderMeshes".
    [[nodiscard]] std::string UseGeometryName() const {
        return useColliders ? "PhysicsColliders" : "RenderMeshes";
    }
    void SetUseGeometryName(const std::string& name);

    void OnDestroy() override;

private:
    [[nodiscard]] NavGeometry Collect() const;
    [[nodiscard]] NavigationSystem* System() const;
};

}  // namespace engine
