/*
 * Tells whether a camera can see an object by testing the world bounds of its renderers against
 * each camera's view volume. The overload for an object gathers the renderers and hands them to
 * the one for handles, which can be fed a kept list instead.
 */
#include "actors/ai/CameraVisibility.h"

#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

#include <glm/glm.hpp>

#include <algorithm>
#include <array>

namespace tarnwell::actors {
namespace {

/// Outside when every corner lies beyond the same clip plane.
bool Intersects(const glm::mat4& viewProjection, const engine::Bounds& bounds) {
    std::array<glm::vec4, 8> corners;
    for (int i = 0; i < 8; ++i) {
        // Each bit of i picks the side on one axis: i = 5 is binary 101 and gives (1, -1, 1).
        const glm::vec3 sign((i & 1) ? 1.0f : -1.0f, (i & 2) ? 1.0f : -1.0f, (i & 4) ? 1.0f : -1.0f);
        corners[static_cast<std::size_t>(i)] =
            viewProjection * glm::vec4(bounds.center + sign * bounds.extents, 1.0f);
    }
    for (int axis = 0; axis < 3; ++axis) {
        bool allBelow = true;
        bool allAbove = true;
        for (const glm::vec4& c : corners) {
            // Comparing with w instead of dividing by it avoids a division by zero. Only a shared
            // plane rejects, so a box just off a corner of the view can still count as visible.
            allBelow = allBelow && c[axis] < -c.w;
            allAbove = allAbove && c[axis] > c.w;
        }
        if (allBelow || allAbove)
            return false;
    }
    return true;
}

}  // namespace

std::optional<bool> IsVisibleToAnyCamera(const engine::GameObject& object, const engine::World& world) {
    std::vector<engine::Handle<engine::Renderer>> renderers;
    for (engine::Renderer* renderer : object.GetComponentsInChildren<engine::Renderer>(true))
        renderers.emplace_back(renderer);
    return IsVisibleToAnyCamera(renderers, world);
}

std::optional<bool> IsVisibleToAnyCamera(const std::vector<engine::Handle<engine::Renderer>>& renderers,
                                         const engine::World& world) {
    const auto* rendering = world.FindModule<engine::RenderSystem>();
    const bool anyLeft = std::ranges::any_of(renderers, [](const auto& r) { return r.Get() != nullptr; });
    if (rendering == nullptr || !anyLeft)
        return std::nullopt;
    for (const engine::Camera* camera : rendering->Cameras()) {
        const glm::mat4& viewProjection = camera->ViewProjection();
        for (const auto& handle : renderers) {
            const engine::Renderer* renderer = handle.Get();
            // Disabled renderers count as left but not as seen, so an object with all of them
            // disabled yields false, not empty.
            if (renderer != nullptr && renderer->IsActiveAndEnabled() &&
                Intersects(viewProjection, renderer->WorldBounds()))
                return true;
        }
    }
    return false;
}

}  // namespace tarnwell::actors
