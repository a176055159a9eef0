#pragma once
// The thumbnail service of a scene: a picture of an object template by its key ("Pistol.weapon"),
// rendered off screen the first time and served from the thumbnail cache afterwards. Everything
// happens inside the call, on the frame thread.

#include "engine/render/Sprite.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <optional>
#include <string_view>

namespace tarnwell::core {

class ISnapshotFactory {
public:
    virtual ~ISnapshotFactory() = default;

    /// Framed by the template's `SnapShotSettings` (built-in defaults when it has none; its
    /// `PrefabOverride`, when set, is rendered instead). A missing width or height is 64 pixels;
    /// a texture already cached keeps the size it was first rendered at. A new sprite the caller
    /// owns, or nullopt when no template of that name exists.
    [[nodiscard]] virtual std::optional<engine::Sprite> CreateSnapshot(
        std::string_view objectName, std::optional<int> width = std::nullopt,
        std::optional<int> height = std::nullopt) = 0;
    /// Framed with the given values, ignoring the template's settings for the object's pose and
    /// its `PrefabOverride`; `size` is not used and `unitPerPixels` is taken as it is (a value of
    /// 0 or less makes no sprite: nullopt after an error line).
    [[nodiscard]] virtual std::optional<engine::Sprite> CreateSnapshot(
        std::string_view objectName, std::optional<int> width, std::optional<int> height, glm::vec2 size,
        glm::vec2 pivot, float unitPerPixels, glm::vec3 position, glm::vec3 scale, glm::vec3 rotation) = 0;
};

}  // namespace tarnwell::core
