// The camera rigs, the terrain cells, the default environment and the floating number.

#include "catalogue/CatalogueTable.h"
#include "catalogue/CommonResource.h"
#include "catalogue/Values.h"

#include "core/settings/CameraSettings.h"
#include "core/settings/SpawnSettings.h"

#include <array>

namespace tarnwell::catalogue {
namespace {

// How a camera frames its target: the values the camera rows share in two families, the top-down
// cameras and the rigs behind the player, the rigs of levels with their shakes.
struct CameraLook {
    bool follow = true;
    vec3 offset{0, 15, -5};
    vec3 rotation{70, 0, 0};
    float fieldOfView = 20;
    vec3 spawnPosition{0, 6, -6};
    bool shakes = false;
};

constexpr CameraLook kTopDown{.follow = false,
                              .offset = {0, 30, 0},
                              .rotation = {90, 0, 0},
                              .fieldOfView = 90,
                              .spawnPosition = {15, 13, 15}};
constexpr CameraLook kRig{};
constexpr CameraLook kShakingRig{.shakes = true};

struct Camera {
    const char* className = "";
    const char* key = "";
    CameraLook look{};
};

// "RigTopDown.camera" is content that is never registered.
const std::array<Camera, 9> kCameras = {{
    {.className = "CameraFollowConfig", .key = "TopDown.camera", .look = kTopDown},
    {.className = "RigTopDownCameraConfig", .key = "RigTopDown.camera", .look = kTopDown},
    {.className = "CameraRigConfig", .key = "Rig_FreeLook.camera", .look = kRig},
    {.className = "TopDownCameraRigConfig", .key = "Rig_TopDown.camera", .look = kRig},
    {.className = "GameCameraRigConfig", .key = "GameCamera.camera", .look = kShakingRig},
    {.className = "GameCameraBlackOutConfig", .key = "GameCameraBlackOut.camera", .look = kShakingRig},
    {.className = "LowQualityGameCameraRigConfig", .key = "LowQualityGameCamera.camera", .look = kShakingRig},
    {.className = "LowQualityBlackoutGameCameraRigConfig",
     .key = "LowQualityGameCameraBlackOut.camera",
     .look = kShakingRig},
    {.className = "ThreeDUICameraRigConfig", .key = "3DUICamera.camera", .look = kShakingRig},
}};

ConfigurationPtr MakeCamera(const Camera& row) {
    const CameraLook& look = row.look;
    core::CameraSettings camera;
    camera.FollowTarget = look.follow;
    camera.LookAtTarget = true;
    camera.Offset = look.offset;
    camera.Rotation = look.rotation;
    camera.FieldOfView = look.fieldOfView;
    camera.SpawnPosition = look.spawnPosition;
    camera.SpawnRotation = vec3(17, 0, 0);
    if (look.shakes) {
        camera.ShakeEffectSmallIntensity = 1;
        camera.ShakeEffectLargeIntensity = 5;
        camera.ShakeEffectDuration = 1;
        camera.ShakeEffectRecoilDuration = 0.1f;
    }
    auto c = MakeConfiguration(row.key);
    c->Add(Config::CameraSettings, camera);
    return c;
}

struct Terrain {
    const char* className = "";
    const char* key = "";
};

const std::array<Terrain, 2> kTerrain = {{
    {.className = "TerrainConfig", .key = "OrangeCube.terrain"},
    {.className = "DefaultTerrainConfig", .key = "Default.terrain"},
}};

ConfigurationPtr MakeTerrain(const Terrain& row) {
    auto c = MakeConfiguration(row.key);
    c->Add(Config::ColliderSettings, Box(vec3(0), vec3(1)));
    return c;
}

ConfigurationPtr MakeDefaultEnvironment() {
    core::SnapShotSettings shot;
    shot.CameraSize = 10;
    // Low over the grid's near edge, looking out: the picture shows the skyline against the sky,
    // not the dark ground seen from above, and reads on a small card.
    shot.CameraPosition = vec3(0, 3, -24);
    shot.CameraRotation = vec3(6, 0, 0);
    shot.AllLayers = true;
    core::SpawnSettings bystanders;
    bystanders.Prefabs = {"Cop.unitActor"};
    bystanders.MaxSpawnCount = 25;
    bystanders.MinSpawnCount = 5;
    auto c = MakeConfiguration("Default.enviroment");
    c->Add(Config::SnapShotSettings, shot).Add(Config::SpawnSettings, bystanders);
    return c;
}

ConfigurationPtr MakeFloatingText() {
    auto c = CommonResource("FloatText.Visual");
    c->Add(Config::PrefabName, "FloatText.Visual").Add(Config::Offset, vec3(0, 0.5f, 0));
    return c;
}

}  // namespace

void AddCamerasTerrainEnvironment(CatalogueTable& table) {
    AddRows(table, kCameras, MakeCamera);
    AddRows(table, kTerrain, MakeTerrain);
    table.emplace("DefaultEnvironmentConfig", [](engine::Container&) { return MakeDefaultEnvironment(); });
    table.emplace("FloatingTextConfig", [](engine::Container&) { return MakeFloatingText(); });
}

}  // namespace tarnwell::catalogue
