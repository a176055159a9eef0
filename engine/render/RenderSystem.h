#pragma once
// Draws the world: every active, enabled camera in order of depth (lower first; a camera drawn with
// the interface waits for it), each with the renderers its culling mask holds and whose world box
// meets its frustum, opaque ones front to back, then the sky box where they left the screen
// uncovered, then transparent ones by sprite sorting order (other renderers count as 0), then back to front.
// Cameras, renderers and lights list themselves here while active and enabled, so the draw walks flat arrays;
// its scratch lists keep their capacity, so a steady frame allocates nothing. Each camera walks the renderers
// in the order it drew them last, so a frame where little moved sorts in about one pass.
//
// A camera that asks for shadows first has the scene's light draw a depth map of the casters near the
// camera; its lit materials then read it.
//
// Without a graphics device (headless tests of other modules) the system keeps its lists and
// answers every query, draws nothing, and reads back transparent black.

#include "engine/render/Camera.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/Light.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/scene/WorldModule.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <memory>
#include <span>
#include <utility>
#include <vector>

namespace engine {

class Scene;
class World;

/// The sun's shadow: one depth map from the scene's light over the near part of a camera's view,
/// drawn for cameras that ask for shadows while the quality level allows.
struct ShadowSettings {
    bool enabled = true;
    /// Quality levels below this one draw no shadows (the game lowers the level on slow devices).
    int minimumQualityLevel = 2;
    /// Square size of the map in pixels.
    int resolution = 1024;
    /// How far in front of the camera shadows are drawn.
    float distance = 25.0f;
    /// How much of the sun a shadow takes away (1: all of it).
    float strength = 0.75f;
};

class RenderSystem final : public WorldModule {
public:
    /// `device` (borrowed, may be null) must outlive the system. Without one the screen is
    /// `headlessScreenSize`.
    explicit RenderSystem(GraphicsDevice* device = nullptr, glm::ivec2 headlessScreenSize = {1280, 720});
    ~RenderSystem() override;

    [[nodiscard]] GraphicsDevice* Device() const { return device_; }
    /// The window's drawable size, or the headless size.
    [[nodiscard]] glm::ivec2 ScreenSize() const;
    void SetHeadlessScreenSize(glm::ivec2 size) { headlessScreen_ = size; }

    void Render(World& world) override;
    void SceneUnloading(Scene& scene) override;
    /// Draws one camera now into its target (the screen when it has none).
    void RenderCamera(Camera& camera);

    /// The ambient light and sky box of a scene (made with defaults on first use).
    RenderSettings& SettingsFor(const Scene& scene);
    [[nodiscard]] QualitySettings& Quality() { return quality_; }
    [[nodiscard]] ShadowSettings& Shadows() { return shadows_; }
    /// Whether drawing `camera` now draws a shadow map first.
    [[nodiscard]] bool DrawsShadows(const Camera& camera) const;
    /// Shadow casters drawn into the map by the last camera rendered (0 without shadows).
    [[nodiscard]] int LastShadowCasterCount() const { return lastShadowCasterCount_; }

    // ----- render textures -----
    /// A render texture from the pool (a new one when none of that size is free); hand it
    /// back with ReleaseTemporary.
    std::shared_ptr<RenderTexture> GetTemporary(int width, int height, int depthBits = 24);
    void ReleaseTemporary(const std::shared_ptr<RenderTexture>& texture);
    /// Where ReadPixels reads from; null: the screen.
    [[nodiscard]] const std::shared_ptr<RenderTexture>& ActiveTexture() const { return active_; }
    void SetActiveTexture(std::shared_ptr<RenderTexture> texture) { active_ = std::move(texture); }
    /// Copies `source` (pixels of the active target, bottom-left origin) into `into` at
    /// (destX, destY); what falls outside either is skipped. Call Apply on `into` to draw it.
    void ReadPixels(Texture& into, const RectInt& source, int destX = 0, int destY = 0);

    // ----- what is listed -----
    [[nodiscard]] std::span<Camera* const> Cameras() const { return cameras_; }
    [[nodiscard]] std::span<Renderer* const> Renderers() const { return renderers_; }
    [[nodiscard]] std::span<Light* const> Lights() const { return lights_; }
    /// The first listed camera tagged "MainCamera", or null.
    [[nodiscard]] Camera* MainCamera() const;
    /// Whether an active, enabled camera would draw the renderer now (see Camera::Sees); false for a
    /// renderer not listed here. Answers headless too.
    [[nodiscard]] bool IsVisible(const Renderer& renderer) const;
    /// Meshes drawn by the last camera rendered (sky box not counted).
    [[nodiscard]] int LastDrawCount() const { return lastDrawCount_; }
    /// Draw calls the last camera rendered made: copies of a mesh with one shader and texture go
    /// in one call.
    [[nodiscard]] int LastDrawCallCount() const { return lastDrawCallCount_; }

    // Called by the components themselves.
    void Add(Camera& camera);
    void Remove(Camera& camera);
    void Add(Renderer& renderer);
    void Remove(Renderer& renderer);
    void Add(Light& light);
    void Remove(Light& light);

private:
    struct DrawItem {
        const Mesh* mesh;
        const Material* material;
        const glm::mat4* model;  // the transform's cached world matrix; nothing moves while drawing
        float depth;
        int subMesh;
        int queue;
        int sortingOrder;
        std::uint32_t renderer;  // index into renderers_
    };
    /// Copies of one sub-mesh with one shader and texture, drawn in one call.
    struct Batch {
        const Mesh* mesh;
        const Material* material;  // the first copy's; its colour goes with each copy
        int subMesh;
        size_t first;  // into instances_
        size_t count;
    };
    /// What copies must share to go in one batch.
    struct BatchKey {
        const Mesh* mesh;
        int subMesh;
        const Shader* shader;
        const Texture* texture;
        bool operator==(const BatchKey&) const = default;
    };
    struct Group {
        BatchKey key;
        size_t count;  // while grouping; then where the group ends in batchable_
    };
    struct ShadowItem {
        const Mesh* mesh;
        const glm::mat4* model;
        int subMesh;
    };
    struct PooledTexture {
        std::shared_ptr<RenderTexture> texture;
        bool inUse;
    };

    template <class T>
    void AddTo(std::vector<T*>& list, T& item);
    template <class T>
    void RemoveFrom(std::vector<T*>& list, T& item);
    /// Applies `change` to the draw order of every camera whose order matches the renderers
    /// before this change, and marks those orders current.
    template <class Change>
    void KeepDrawOrders(const Change& change);

    const RenderSettings& SettingsForCamera(const Scene& scene, const World& world) const;
    const Light* LightFor(const Scene& scene, const World& world) const;
    void CollectDrawItems(Camera& camera, const glm::vec3& eye, const glm::vec3& forward);
    void SortDrawItems(bool nearlySorted);
    /// Whether the item may be drawn among copies of its mesh (opaque geometry of a shader with an
    /// instanced twin).
    [[nodiscard]] static bool Batchable(const DrawItem& item);
    /// Groups the batchable items and uploads their copies.
    void BatchDrawItems();
    void DrawBatches(DrawParameters& parameters);
    /// The items in order, and `sky` (may be null) behind them.
    void DrawItems(DrawParameters& parameters, const Material* sky);
    void DrawShadowCasters(const glm::mat4& lightViewProjection);
    void RememberDrawOrder(Camera& camera);
    /// Draws the casters the camera's culling mask holds into the shadow map; returns the world to
    /// shadow-map matrix.
    glm::mat4 DrawShadowMap(const Camera& camera, const Light& light);

    GraphicsDevice* device_;
    glm::ivec2 headlessScreen_;
    QualitySettings quality_;
    ShadowSettings shadows_;
    std::vector<Camera*> cameras_;
    std::vector<Renderer*> renderers_;
    std::vector<Light*> lights_;
    std::vector<std::pair<const Scene*, RenderSettings>> settings_;
    RenderSettings defaultSettings_;
    std::vector<PooledTexture> pool_;
    std::shared_ptr<RenderTexture> active_;
    // scratch, reused every frame
    std::vector<Camera*> sortedCameras_;
    std::vector<DrawItem> items_;
    std::vector<DrawItem> sortScratch_;
    std::vector<std::uint32_t> order_;
    std::vector<bool> ordered_;
    std::uint64_t rendererVersion_ = 1;  // moves on every change of renderers_
    std::vector<glm::u8vec4> readBack_;
    int lastDrawCount_ = 0;
    int lastDrawCallCount_ = 0;
    std::vector<std::uint32_t> batchable_;  // indices into items_, grouped
    std::vector<Group> groups_;
    std::vector<std::pair<std::uint32_t, std::uint32_t>> groupOf_;  // batchable item, its group
    std::vector<Batch> batches_;
    std::vector<MeshInstance> instances_;
    std::vector<ShadowItem> shadowItems_;
    int lastShadowCasterCount_ = 0;
};

}  // namespace engine
