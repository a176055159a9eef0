// The camera rigs, the terrain cells, the default environment and the floating number.

#include "catalogue/CatalogueTable.h"
#include "catalogue/CommonResource.h"
#include "catalogue/Values.h"

#include "core/settings/CameraSettings.h"
#include "core/settings/SpawnSettings.h"

#include <array>

namespace tarnwell::catalogue {
namespace {

struct Camera {
    const char* className;
    const char* key;
    bool follow;
    vec3 offset;
    vec3 rotation;
    float fieldOfView;
    vec3 spawnPosition;
    bool shakes;
};

constexpr vec3 kTopDownOffset{0, 30, 0};
constexpr vec3 kRigOffset{0, 15, -5};

// "RigTopDown.camera" is content that is never registered.
const std::array<Camera, 9> kCameras = {{
    {"CameraFollowConfig", "TopDown.camera", false, kTopDownOffset, {90, 0, 0}, 90, {15, 13, 15}, false},
    {"RigTopDownCameraConfig",
     "RigTopDown.camera",
     false,
     kTopDownOffset,
     {90, 0, 0},
     90,
     {15, 13, 15},
     false},
    {"CameraRigConfig", "Rig_FreeLook.camera", true, kRigOffset, {70, 0, 0}, 20, {0, 6, -6}, false},
    {"TopDownCameraRigConfig", "Rig_TopDown.camera", true, kRigOffset, {70, 0, 0}, 20, {0, 6, -6}, false},
    {"GameCameraRigConfig", "GameCamera.camera", true, kRigOffset, {70, 0, 0}, 20, {0, 6, -6}, true},
    {"GameCameraBlackOutConfig",
     "GameCameraBlackOut.camera",
     true,
     kRigOffset,
     {70, 0, 0},
     20,
     {0, 6, -6},
     true},
    {"LowQualityGameCameraRigConfig",
     "LowQualityGameCamera.camera",
     true,
     kRigOffset,
     {70, 0, 0},
     20,
     {0, 6, -6},
     true},
    {"LowQualityBlackoutGameCameraRigConfig",
     "LowQualityGameCameraBlackOut.camera",
     true,
     kRigOffset,
     {70, 0, 0},
     20,
     {0, 6, -6},
     true},
    {"ThreeDUICameraRigConfig", "3DUICamera.camera", true, kRigOffset, {70, 0, 0}, 20, {0, 6, -6}, true},
}};

ConfigurationPtr MakeCamera(const Camera& row) {
    core::CameraSettings camera;
    camera.FollowTarget = row.follow;
    camera.LookAtTarget = true;
    camera.Offset = row.offset;
    camera.Rotation = row.rotation;
    camera.FieldOfView = row.fieldOfView;
    camera.SpawnPosition = row.spawnPosition;
    camera.SpawnRotation = vec3(17, 0, 0);
    if (row.shakes) {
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
    const char* className;
    const char* key;
};

const std::array<Terrain, 2> kTerrain = {{
    {"TerrainConfig", "OrangeCube.terrain"},
    {"DefaultTerrainConfig", "Default.terrain"},
}};

ConfigurationPtr MakeTerrain(const Terrain& row) {
    auto c = MakeConfiguration(row.key);
    c->Add(Config::ColliderSettings, Box(vec3(0), vec3(1)));
    return c;
}

ConfigurationPtr MakeDefaultEnvironment() {
    core::SnapShotSettings shot;
    shot.CameraSize = 10;
    shot.CameraPosition = vec3(0, 10, -15);
    shot.CameraRotation = vec3(30, 0, 0);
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
