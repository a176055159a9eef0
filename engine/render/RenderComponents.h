#pragma once
// Registers the render components with their data fields, so templates and scenes carry them:
//   "Camera"          orthographic, fieldOfView, orthographicSize, nearClipPlane, farClipPlane,
//                     clearFlags ("Skybox" | "SolidColor" | "Depth" | "Nothing"), backgroundColor,
//                     depth, cullingMask
//   "MeshRenderer"    mesh (a built-in shape: "Box", "Sphere", "Capsule", "Cylinder", "Plane",
//                     "Quad"), materials ([{ "shader": "Lit", "color": [r, g, b, a] }, ...])
//   "SpriteRenderer"  color
//   "Light"           color, intensity

#include "engine/scene/ComponentRegistry.h"

namespace engine {

void RegisterRenderComponents(ComponentRegistry& registry);

}  // namespace engine
