#pragma once
// The thumbnail service of a scene. A request first asks the thumbnail cache for a picture built
// earlier this run, then for the texture (memory or disk); only when neither has it does it make
// an instance of the template, put it with a disabled camera in "SnapshotScene" (whose lights
// and sky light it), photograph it on the snapshot layer and hand the texture to the cache.
// Every picture it builds is kept in the cache, one per key, so a key costs one camera object
// per run, not one per request.
//
// With the template's `DebugMode` on, the instance and the camera object stay, deactivated, in
// "SnapshotScene"; otherwise both are destroyed at the end of the frame.

#include "core/config/IPrefabConfigurationProvider.h"
#include "core/contracts/ui/ISnapshotCache.h"
#include "core/contracts/ui/ISnapshotFactory.h"
#include "core/prefabs/IGamePrefabRepository.h"
#include "core/settings/SnapShotSettings.h"
#include "engine/di/Inject.h"

#include <memory>
#include <string>

namespace engine {
class GameObject;
class Scene;
class Texture;
class World;
}  // namespace engine

namespace tarnwell::ui {

class SnapShotService final : public core::ISnapshotFactory {
public:
    using Inject = engine::Deps<engine::Borrowed<engine::World>, core::IGamePrefabRepository,
                                core::IPrefabConfigurationProvider, core::ISnapshotCache>;

    /// The world outlives the service.
    SnapShotService(engine::World& world, std::shared_ptr<core::IGamePrefabRepository> repository,
                    std::shared_ptr<core::IPrefabConfigurationProvider> configProvider,
                    std::shared_ptr<core::ISnapshotCache> cache);

    [[nodiscard]] std::optional<engine::Sprite> CreateSnapshot(
        std::string_view objectName, std::optional<int> width = std::nullopt,
        std::optional<int> height = std::nullopt) override;
    [[nodiscard]] std::optional<engine::Sprite> CreateSnapshot(std::string_view objectName,
                                                               std::optional<int> width,
                                                               std::optional<int> height, glm::vec2 size,
                                                               glm::vec2 pivot, float unitPerPixels,
                                                               glm::vec3 position, glm::vec3 scale,
                                                               glm::vec3 rotation) override;

    /// Framing of a template without `SnapShotSettings`.
    static constexpr float kDefaultUnitsPerPixel = 600.0f;
    static constexpr glm::vec3 kDefaultPosition{0.0f, 0.0f, 2.0f};
    static constexpr glm::vec3 kDefaultScale{3.0f, 3.0f, 3.0f};
    static constexpr glm::vec3 kDefaultRotation{350.0f, 300.0f, 15.0f};
    static constexpr int kDefaultSize = 64;

private:
    struct Framing {
        int width;
        int height;
        glm::vec2 pivot;
        float unitsPerPixel;
        glm::vec3 position;
        glm::vec3 scale;
        glm::vec3 rotation;
    };

    [[nodiscard]] const core::SnapShotSettings* SettingsOf(std::string_view name) const;
    std::optional<engine::Sprite> Snapshot(const std::string& name, const Framing& framing);
    std::optional<engine::Sprite> GetSnapShotSprite(const std::string& name, const Framing& framing);
    /// Renders a new instance of the template into a texture; null when there is no such template.
    std::shared_ptr<engine::Texture> Render(const std::string& name, engine::GameObject& cameraObject,
                                            const core::SnapShotSettings* settings, const Framing& framing);
    engine::GameObject& MakeSnapshotCamera(const core::SnapShotSettings* settings, std::string name);
    std::optional<engine::Sprite> CreateSprite(engine::GameObject& cameraObject,
                                               std::shared_ptr<engine::Texture> texture, glm::vec2 pivot,
                                               float pixelsPerUnit);
    engine::Scene& LoadScene();

    engine::World& world_;
    std::shared_ptr<core::IGamePrefabRepository> repository_;
    std::shared_ptr<core::IPrefabConfigurationProvider> configProvider_;
    std::shared_ptr<core::ISnapshotCache> cache_;
};

}  // namespace tarnwell::ui
