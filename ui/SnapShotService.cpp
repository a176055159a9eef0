/*
 * Turns a named template into a sprite by photographing an instance of it, and caches the result.
 * Both CreateSnapshot overloads gather a framing and pass it to Snapshot, which answers from the
 * sprite cache or goes on to GetSnapShotSprite. That one makes a camera object, takes a cached
 * texture or has Render photograph a new instance in the snapshot scene, then wraps the texture in
 * a sprite and stores it. Settings are read at two points: under the requested name for the
 * framing, and under the photographed name for the camera.
 */
#include "ui/SnapShotService.h"

#include "core/config/CleanName.h"
#include "core/prefabs/Layers.h"
#include "engine/log/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/World.h"
#include "ui/SnapshotCamera.h"

#include <cassert>
#include <utility>

namespace tarnwell::ui {
namespace {

constexpr const char* kSnapshotScene = "SnapshotScene";
constexpr const char* kCameraObjectName = "SnapshotCamera";
constexpr int kSnapshotLayer = static_cast<int>(core::Layers::Snapshot);
// The snapshot camera and what it photographs stand this far above the origin, clear of a level.
constexpr float kLift = 100.0f;
constexpr float kNearClipPlane = 0.1f;

}  // namespace

SnapShotService::SnapShotService(engine::World& world,
                                 std::shared_ptr<core::IGamePrefabRepository> repository,
                                 std::shared_ptr<core::IPrefabConfigurationProvider> configProvider,
                                 std::shared_ptr<core::ISnapshotCache> cache)
    : world_(world),
      repository_(std::move(repository)),
      configProvider_(std::move(configProvider)),
      cache_(std::move(cache)) {
    // All three are dereferenced unchecked further down, so callers must supply them; with NDEBUG
    // defined the assert disappears.
    assert(repository_ && configProvider_ && cache_);
}

std::optional<engine::Sprite> SnapShotService::CreateSnapshot(std::string_view objectName,
                                                              std::optional<int> width,
                                                              std::optional<int> height) {
    const core::SnapShotSettings* settings = SettingsOf(objectName);
    if (settings == nullptr) {
        engine::Log::Warning("No Snapshot config found for:{0}. Using default.", objectName);
        return Snapshot(std::string(objectName),
                        {width.value_or(kDefaultSize), height.value_or(kDefaultSize), glm::vec2(0.0f),
                         kDefaultUnitsPerPixel, kDefaultPosition, kDefaultScale, kDefaultRotation});
    }
    // An override changes what is photographed and the name it is cached under, but not the
    // framing: if A names B here, B is taken with A's pivot, position, scale and rotation and kept
    // as B.
    const std::string name =
        settings->PrefabOverride.empty() ? std::string(objectName) : settings->PrefabOverride;
    engine::Log::Warning("Found Snapshot config for:{0}. Taking snapshot...", objectName);
    // Zero or less falls back to the default here, while the overload with explicit framing passes
    // its value on to CreateSprite, which rejects it.
    const float unitsPerPixel =
        settings->UnitPerPixeles > 0.0f ? settings->UnitPerPixeles : kDefaultUnitsPerPixel;
    return Snapshot(name, {width.value_or(kDefaultSize), height.value_or(kDefaultSize), settings->Pivot,
                           unitsPerPixel, settings->Position, settings->Scale, settings->Rotation});
}

// Only the framing bypasses the configuration; the camera is still set up from the settings of
// `objectName`, if it has them. The unnamed size has no effect.
std::optional<engine::Sprite> SnapShotService::CreateSnapshot(
    std::string_view objectName, std::optional<int> width, std::optional<int> height, glm::vec2 /*size*/,
    glm::vec2 pivot, float unitPerPixels, glm::vec3 position, glm::vec3 scale, glm::vec3 rotation) {
    return Snapshot(std::string(objectName), {width.value_or(kDefaultSize), height.value_or(kDefaultSize),
                                              pivot, unitPerPixels, position, scale, rotation});
}

// Null covers both an object without configuration and a configuration without this section.
const core::SnapShotSettings* SnapShotService::SettingsOf(std::string_view name) const {
    const core::IPrefabConfiguration* config = configProvider_->GetConfigFor(name);
    if (config == nullptr ||
        !config->HoldsConfigurationOf<core::SnapShotSettings>(core::Config::SnapShotSettings))
        return nullptr;
    return config->ReadConfigurationValue<core::SnapShotSettings>(core::Config::SnapShotSettings).Value();
}

std::optional<engine::Sprite> SnapShotService::Snapshot(const std::string& name, const Framing& framing) {
    // The lookup goes by name alone, so a kept sprite comes back whatever width, pivot or scale
    // this call asks for.
    if (std::optional<engine::Sprite> kept = cache_->Get(name))
        return kept;
    return GetSnapShotSprite(name, framing);
}

std::optional<engine::Sprite> SnapShotService::GetSnapShotSprite(const std::string& name,
                                                                 const Framing& framing) {
    // With an override these are the override template's own settings.
    const core::SnapShotSettings* settings = SettingsOf(name);
    const bool keep = settings != nullptr && settings->DebugMode;
    // Made even when the texture is cached, because CreateSprite attaches its renderer to this
    // object.
    engine::GameObject& cameraObject = MakeSnapshotCamera(settings, kCameraObjectName);
    std::shared_ptr<engine::Texture> texture = cache_->GetTexture(name);
    if (texture == nullptr) {
        texture = Render(name, cameraObject, settings, framing);
        if (texture == nullptr) {
            world_.Destroy(cameraObject);
            return std::nullopt;
        }
    }
    std::optional<engine::Sprite> sprite =
        CreateSprite(cameraObject, std::move(texture), framing.pivot, framing.unitsPerPixel);
    if (!keep)
        world_.Destroy(cameraObject);
    // A failed sprite is not stored, so the next request goes through the texture cache and tries
    // again.
    if (sprite)
        cache_->Store(name, *sprite);
    return sprite;
}

std::shared_ptr<engine::Texture> SnapShotService::Render(const std::string& name,
                                                         engine::GameObject& cameraObject,
                                                         const core::SnapShotSettings* settings,
                                                         const Framing& framing) {
    engine::GameObject* instance = repository_->GetPrefabInstance(name);
    if (instance == nullptr)
        return nullptr;
    engine::Scene& scene = LoadScene();
    world_.MoveGameObjectToScene(*instance, scene);
    // Before the render, not after it: the scene's light and sky are those of the camera's scene.
    world_.MoveGameObjectToScene(cameraObject, scene);
    std::shared_ptr<engine::Texture> texture =
        cameraObject.GetComponent<SnapshotCamera>()->TakeObjectSnapshot(
            instance, glm::vec4(0.0f), framing.position, engine::Transform::FromEuler(framing.rotation),
            framing.scale, settings, framing.width, framing.height);
    engine::Log::Info("Snapshot taken:{0}", instance->Name());
    texture->SetName(core::GetCleanName(instance->Name()));
    cache_->StoreTexture(core::GetCleanName(instance->Name()), *texture);
    // In debug mode the instance and the camera outlive the snapshot, but switched off; otherwise
    // the instance is destroyed here and the camera in GetSnapShotSprite.
    instance->SetActive(false);
    cameraObject.SetActive(false);
    if (settings == nullptr || !settings->DebugMode)
        world_.Destroy(*instance);
    return texture;
}

engine::GameObject& SnapShotService::MakeSnapshotCamera(const core::SnapShotSettings* settings,
                                                        std::string name) {
    engine::GameObject& object = world_.CreateGameObject(std::move(name));
    auto& camera = object.AddComponent<engine::Camera>();
    // One bit per layer, so objects outside the snapshot layer stay out of the picture; layer 3,
    // for instance, would give the mask 8.
    camera.SetCullingMask(1u << kSnapshotLayer);
    // The size also chooses the projection: 0.5 gives an orthographic view on a solid colour, 5 a
    // perspective view against the skybox. Missing settings count as size 1.
    const bool orthographic = settings == nullptr || settings->CameraSize <= 1.0f;
    camera.SetOrthographic(orthographic);
    camera.SetOrthographicSize(settings != nullptr ? settings->CameraSize : 1.0f);
    camera.SetClearFlags(orthographic ? engine::CameraClearFlags::SolidColor
                                      : engine::CameraClearFlags::Skybox);
    camera.SetNearClipPlane(kNearClipPlane);
    // Renders only when asked.
    camera.SetEnabled(false);
    // Without settings the camera keeps its initial place and sensor size, and the lift is not
    // added.
    if (settings != nullptr) {
        const glm::vec3 p = settings->CameraPosition;
        object.GetTransform().SetPosition({p.x, p.y + kLift, p.z});
        object.GetTransform().SetRotation(engine::Transform::FromEuler(settings->CameraRotation));
        camera.SetSensorSize(settings->Size);
    }
    // Render uses this component without a null check, so the camera object must carry it.
    auto& photographer = object.AddComponent<SnapshotCamera>();
    photographer.cam = &camera;
    photographer.layer = kSnapshotLayer;
    object.SetLayer(kSnapshotLayer);
    return object;
}

std::optional<engine::Sprite> SnapShotService::CreateSprite(engine::GameObject& cameraObject,
                                                            std::shared_ptr<engine::Texture> texture,
                                                            glm::vec2 pivot, float pixelsPerUnit) {
    // The value divides the pixel size, so it must be positive: a texture 128 pixels wide at 100
    // per unit makes a sprite 1.28 units wide.
    if (pixelsPerUnit <= 0.0f) {
        engine::Log::Error("Snapshot: {0} pixels per unit make no picture of {1}", pixelsPerUnit,
                           texture->Name());
        return std::nullopt;
    }
    auto* renderer = cameraObject.GetComponent<engine::SpriteRenderer>();
    if (renderer == nullptr)
        renderer = &cameraObject.AddComponent<engine::SpriteRenderer>();
    // Measured before the next statement moves the texture away.
    const engine::Rect whole{0.0f, 0.0f, static_cast<float>(texture->Width()),
                             static_cast<float>(texture->Height())};
    engine::Sprite sprite = engine::Sprite::Create(std::move(texture), whole, pivot, pixelsPerUnit);
    renderer->SetSprite(sprite);
    return sprite;
}

engine::Scene& SnapShotService::LoadScene() {
    // Looked up first so that repeated snapshots share one scene; additive loading leaves the
    // scenes already open in place.
    if (engine::Scene* open = world_.FindScene(kSnapshotScene))
        return *open;
    world_.LoadScene(kSnapshotScene, engine::LoadSceneMode::Additive);
    if (engine::Scene* opened = world_.FindScene(kSnapshotScene))
        return *opened;
    // A world without the scene (a test's): the active scene stands in.
    return *world_.ActiveScene();
}

}  // namespace tarnwell::ui
