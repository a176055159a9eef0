#pragma once
// The photographer of one thumbnail, on the camera object the thumbnail service makes: places an
// object in front of its (disabled) camera, moves its whole hierarchy to the snapshot layer, renders
// once into a temporary render texture with a 24-bit depth buffer, reads the pixels back into a
// new RGBA8 texture and puts the layers back. Without a graphics device the texture comes back
// transparent black.

#include "core/settings/SnapShotSettings.h"
#include "engine/render/Camera.h"
#include "engine/render/Texture.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Handle.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <memory>
#include <stdexcept>
#include <utility>
#include <vector>

namespace tarnwell::ui {

class SnapshotCamera final : public engine::Component {
public:
    /// The layers of one hierarchy as they were, inactive objects included.
    class GameObjectStateSnapshot {
    public:
        explicit GameObjectStateSnapshot(engine::GameObject& root);
        /// Puts every recorded object that still exists back on its layer.
        void Restore() const;

    private:
        std::vector<std::pair<engine::Handle<engine::GameObject>, int>> layers_;
    };

    engine::Camera* cam = nullptr;
    int layer = 31;

    /// Throws std::invalid_argument for a missing object or one outside any loaded scene. `settings`
    /// may be null. `scale` multiplies the object's own local scale. The object keeps its pose,
    /// scale and shader afterwards.
    std::shared_ptr<engine::Texture> TakeObjectSnapshot(engine::GameObject* objectToSnapshot,
                                                        const glm::vec4& backgroundColor,
                                                        const glm::vec3& positionOffset,
                                                        const glm::quat& rotation, const glm::vec3& scale,
                                                        const core::SnapShotSettings* settings, int width,
                                                        int height);

private:
    GameObjectStateSnapshot PrepareObject(engine::GameObject& objectToSnapshot,
                                          const glm::vec3& positionOffset, const glm::quat& rotation,
                                          const glm::vec3& scale, const core::SnapShotSettings* settings);
    std::shared_ptr<engine::Texture> TakeSnapshot(const glm::vec4& backgroundColor, int width, int height);
    void SetLayersRecursively(engine::GameObject& objectToSnapshot) const;
};

}  // namespace tarnwell::ui
