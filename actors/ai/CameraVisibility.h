#pragma once
// Whether a camera sees a scene object: the bounds of one of its renderers (its own or its
// children's) lie at least partly inside the view frustum of an active camera. Pure geometry,
// so it answers headless too.

#include "engine/scene/Handle.h"

#include <optional>
#include <vector>

namespace engine {
class GameObject;
class Renderer;
class World;
}  // namespace engine

namespace tarnwell::actors {

/// None when the object has no renderer or the world no rendering, so there is nothing to see.
[[nodiscard]] std::optional<bool> IsVisibleToAnyCamera(const engine::GameObject& object,
                                                       const engine::World& world);
/// The same for renderers collected before (destroyed ones are skipped): none when none is
/// left or the world has no rendering.
[[nodiscard]] std::optional<bool> IsVisibleToAnyCamera(
    const std::vector<engine::Handle<engine::Renderer>>& renderers, const engine::World& world);

}  // namespace tarnwell::actors
