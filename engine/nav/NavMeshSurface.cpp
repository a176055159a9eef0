/*
 * Gathers scene geometry and hands it to the world's navigation system, which keeps the resulting
 * mesh under the surface's agent type. The surface stores no mesh pointer: Mesh looks it up at
 * each call, so a mesh that was replaced or removed is never reached through a stale pointer.
 */
#include "engine/nav/NavMeshSurface.h"

#include "engine/log/Log.h"
#include "engine/nav/NavigationSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace engine {

NavigationSystem* NavMeshSurface::System() const {
    return GetWorld().FindModule<NavigationSystem>();
}

NavMesh* NavMeshSurface::Mesh() const {
    NavigationSystem* system = System();
    return system != nullptr ? system->MeshFor(settings.agentTypeId) : nullptr;
}

void NavMeshSurface::SetCollectObjectsName(const std::string& name) {
    if (name == "Children" || name == "All") {
        collectChildren = name == "Children";
        return;
    }
    Log::Error("NavMeshSurface \"{0}\": unknown collectObjects \"{1}\" (Children or All)", Name(), name);
}

void NavMeshSurface::SetUseGeometryName(const std::string& name) {
    if (name == "PhysicsColliders" || name == "RenderMeshes") {
        useColliders = name == "PhysicsColliders";
        return;
    }
    Log::Error("NavMeshSurface \"{0}\": unknown useGeometry \"{1}\" (RenderMeshes or PhysicsColliders)",
               Name(), name);
}

NavGeometry NavMeshSurface::Collect() const {
    NavGeometry geometry;
    if (useColliders) {
        CollectStaticColliders(GetWorld(), layerMask, geometry);
        return geometry;
    }
    if (!collectChildren) {
        CollectRenderMeshes(GetWorld(), layerMask, geometry);
        return geometry;
    }
    // The children are passed, not the owner, so the surface's own object is not in the list.
    std::vector<const GameObject*> children;
    for (size_t i = 0; i < Owner().ChildCount(); ++i) children.push_back(&Owner().Child(i));
    CollectRenderMeshes(children, layerMask, geometry);
    return geometry;
}

bool NavMeshSurface::BuildNavMesh() {
    NavigationSystem* system = System();
    if (system == nullptr) {
        Log::Error("NavMeshSurface \"{0}\": the world has no navigation system", Name());
        return false;
    }
    return system->Build(settings, Collect()) != nullptr;
}

// Without a mesh this falls back to a full build, and the 1 then means success, not a tile count.
// With one, only geometry is passed on; changed settings take effect through BuildNavMesh.
int NavMeshSurface::UpdateNavMesh() {
    NavMesh* mesh = Mesh();
    if (mesh == nullptr)
        return BuildNavMesh() ? 1 : 0;
    return mesh->Rebuild(Collect());
}

// The lookup may give null when nothing was built; Remove finds no such mesh and does nothing.
void NavMeshSurface::OnDestroy() {
    if (NavigationSystem* system = System())
        system->Remove(system->MeshFor(settings.agentTypeId));
}

}  // namespace engine
