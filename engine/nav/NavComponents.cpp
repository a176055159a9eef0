/*
 * Describes the navigation components to the registry, pairing stored names with the components'
 * data. Field ties a name to a member directly; Property goes through a getter and a setter where
 * the value is nested or exposed by functions. The strings are the keys that templates and scenes
 * carry, so a member can be renamed freely, while a changed string no longer matches existing
 * data.
 */
#include "engine/nav/NavComponents.h"

#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshDebugView.h"
#include "engine/nav/NavMeshObstacle.h"
#include "engine/nav/NavMeshSurface.h"

namespace engine {

void RegisterNavComponents(ComponentRegistry& registry) {
    registry.Register<NavMeshAgent>("NavMeshAgent")
        .Field("speed", &NavMeshAgent::speed)
        .Field("angularSpeed", &NavMeshAgent::angularSpeed)
        .Field("acceleration", &NavMeshAgent::acceleration)
        .Field("stoppingDistance", &NavMeshAgent::stoppingDistance)
        .Field("radius", &NavMeshAgent::radius)
        .Field("height", &NavMeshAgent::height)
        .Field("baseOffset", &NavMeshAgent::baseOffset)
        .Field("agentTypeId", &NavMeshAgent::agentTypeId)
        .Field("avoidance", &NavMeshAgent::avoidance)
        .Field("updatePosition", &NavMeshAgent::updatePosition)
        .Field("isStopped", &NavMeshAgent::isStopped);
    registry.Register<NavMeshObstacle>("NavMeshObstacle")
        .Field("carving", &NavMeshObstacle::carving)
        .Field("center", &NavMeshObstacle::center)
        .Field("size", &NavMeshObstacle::size);
    // The type id sits inside settings, where a pointer to a member of NavMeshSurface cannot reach
    // it, so two lambdas read and write it.
    registry.Register<NavMeshSurface>("NavMeshSurface")
        .Property(
            "agentTypeId", [](const NavMeshSurface& s) { return s.settings.agentTypeId; },
            [](NavMeshSurface& s, int id) { s.settings.agentTypeId = id; })
        .Property("collectObjects", &NavMeshSurface::CollectObjectsName,
                  &NavMeshSurface::SetCollectObjectsName)
        .Field("layerMask", &NavMeshSurface::layerMask)
        .Property("useGeometry", &NavMeshSurface::UseGeometryName, &NavMeshSurface::SetUseGeometryName);
    registry.Register<NavMeshDebugView>("NavMeshDebugView")
        .Field("color", &NavMeshDebugView::color)
        .Field("lineWidth", &NavMeshDebugView::lineWidth);
}

}  // namespace engine
