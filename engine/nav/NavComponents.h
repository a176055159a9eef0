#pragma once
// Registers the navigation components with their data fields, so templates and scenes carry them:
//   "NavMeshAgent"      speed, angularSpeed, acceleration, stoppingDistance, radius, height,
//                       baseOffset, agentTypeId, avoidance (0 none .. 4 high), updatePosition, isStopped
//   "NavMeshObstacle"   carving, center, size
//   "NavMeshSurface"    agentTypeId, collectObjects ("Children" | "All"), layerMask,
//                       useGeometry ("RenderMeshes" | "PhysicsColliders")
//   "NavMeshDebugView"  color, lineWidth

#include "engine/scene/ComponentRegistry.h"

namespace engine {

void RegisterNavComponents(ComponentRegistry& registry);

}  // namespace engine
