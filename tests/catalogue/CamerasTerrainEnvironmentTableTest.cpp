// The cameras, terrain cells, default environment and floating number, value by value as the
// content tables give them.

#include "TablePins.h"

#include "catalogue/CatalogueTable.h"
#include "core/settings/CameraSettings.h"
#include "core/settings/SpawnSettings.h"

namespace tarnwell::catalogue::testing {
namespace {

using core::Config;

// The defaults are the values the game cameras share, so a row states only how it departs from
// them. "GameCamera.camera" gives just its key and so expects a following camera at offset (0, 15,
// -5), pitched by 70, with a field of view of 20 and shaking on. Changing a default changes what
// is expected of each row that leaves the field out.
struct CameraRow {
    const char* key;
    bool follow = true;
    glm::vec3 offset{0, 15, -5};
    glm::vec3 rotation{70, 0, 0};
    float fieldOfView = 20;
    glm::vec3 spawnPosition{0, 6, -6};
    // Stands for four expected numbers: 1, 5, 1 and 0.1 when true, and zero for all of them when
    // false.
    bool shakes = true;
};

// Registered ones only; "RigTopDown.camera" is content no lookup finds.
const CameraRow kCameras[] = {
    {.key = "TopDown.camera",
     .follow = false,
     .offset = {0, 30, 0},
     .rotation = {90, 0, 0},
     .fieldOfView = 90,
     .spawnPosition = {15, 13, 15},
     .shakes = false},
    {.key = "Rig_FreeLook.camera", .shakes = false},
    {.key = "Rig_TopDown.camera", .shakes = false},
    {.key = "GameCamera.camera"},
    {.key = "GameCameraBlackOut.camera"},
    {.key = "LowQualityGameCamera.camera"},
    {.key = "LowQualityGameCameraBlackOut.camera"},
    {.key = "3DUICamera.camera"},
};

// Puts the registered cameras and the unregistered one into a single list, so that both kinds go
// through the same checks.
TEST(CamerasTerrainEnvironmentTableTest, EveryCameraHoldsItsRow) {
    CatalogueScope catalogue;
    // "RigTopDown.camera" is content no lookup finds: built from the table of classes.
    const auto unregistered = BuildCatalogueTable().at("RigTopDownCameraConfig")(catalogue.scope);
    // The rows are copied but the configurations are plain pointers, so the catalogue scope and
    // the separately built camera must live until the loop below is done.
    std::vector<std::pair<CameraRow, const core::IPrefabConfiguration*>> cameras;
    // A failed lookup is stored as null and reported in the loop, where the trace gives its key.
    for (const CameraRow& row : kCameras)
        cameras.emplace_back(row, catalogue.provider->GetConfigFor(row.key));
    // Expects the same values as "TopDown.camera"; only the key differs.
    cameras.emplace_back(CameraRow{.key = "RigTopDown.camera",
                                   .follow = false,
                                   .offset = {0, 30, 0},
                                   .rotation = {90, 0, 0},
                                   .fieldOfView = 90,
                                   .spawnPosition = {15, 13, 15},
                                   .shakes = false},
                         unregistered.get());
    for (const auto& [row, config] : cameras) {
        SCOPED_TRACE(row.key);
        // Ends the whole test when it fails, since the lines after it dereference the pointer. The
        // remaining cameras are then not checked.
        ASSERT_NE(config, nullptr);
        // A lookup can answer with a configuration of another name, as "Grass.terrain" does below,
        // so finding something does not prove it is the right one.
        EXPECT_EQ(config->PrefabName(), row.key);
        ExpectKeys(*config, {Config::CameraSettings});
        const auto& camera = Read<core::CameraSettings>(*config, Config::CameraSettings);
        EXPECT_EQ(camera.FollowTarget, row.follow);
        EXPECT_TRUE(camera.LookAtTarget);
        EXPECT_FALSE(camera.AttachToPlayer);
        EXPECT_EQ(camera.Offset, row.offset);
        EXPECT_EQ(camera.Rotation, row.rotation);
        EXPECT_EQ(camera.FieldOfView, row.fieldOfView);
        EXPECT_EQ(camera.SpawnPosition, row.spawnPosition);
        // One value for all the cameras, which is why it is not part of the row.
        EXPECT_EQ(camera.SpawnRotation, glm::vec3(17, 0, 0));
        EXPECT_EQ(camera.ShakeEffectSmallIntensity, row.shakes ? 1 : 0);
        EXPECT_EQ(camera.ShakeEffectLargeIntensity, row.shakes ? 5 : 0);
        EXPECT_EQ(camera.ShakeEffectDuration, row.shakes ? 1 : 0);
        EXPECT_EQ(camera.ShakeEffectRecoilDuration, row.shakes ? 0.1f : 0);
    }
    EXPECT_EQ(catalogue.provider->GetConfigFor("RigTopDown.camera"), nullptr);
    // Cameras have no default to fall back on: an unknown name gives null, unlike an unknown
    // terrain or environment.
    EXPECT_EQ(catalogue.provider->GetConfigFor("Other.camera"), nullptr);
}

// Checks the two registered cells, then that a terrain name without a configuration of its own is
// answered by the default cell.
TEST(CamerasTerrainEnvironmentTableTest, TerrainCellsHoldABoxOfOne) {
    CatalogueScope catalogue;
    for (const char* key : {"OrangeCube.terrain", "Default.terrain"}) {
        SCOPED_TRACE(key);
        ExpectKeys(catalogue, key, {Config::ColliderSettings});
        // Only the size is given; the other fields keep the defaults of the pin.
        ExpectCollider(Read<core::ColliderSettings>(catalogue, key, Config::ColliderSettings),
                       {.size = {1, 1, 1}});
    }
    // Guards the next line, which calls through the pointer.
    ASSERT_NE(catalogue.provider->GetConfigFor("Grass.terrain"), nullptr);
    EXPECT_EQ(catalogue.provider->GetConfigFor("Grass.terrain")->PrefabName(), "Default.terrain");
}

TEST(CamerasTerrainEnvironmentTableTest, TheEnvironmentDefaultHoldsItsFramingAndBystanders) {
    CatalogueScope catalogue;
    const char* key = "Default.enviroment";
    ExpectKeys(catalogue, key, {Config::SnapShotSettings, Config::SpawnSettings});
    {
        SCOPED_TRACE("SnapShotSettings");
        ExpectShot(Read<core::SnapShotSettings>(catalogue, key, Config::SnapShotSettings),
                   {.cameraSize = 10,
                    .cameraPosition = {0, 3, -24},
                    .cameraRotation = {6, 0, 0},
                    .allLayers = true});
    }
    const auto& spawn = Read<core::SpawnSettings>(catalogue, key, Config::SpawnSettings);
    // The whole list is compared, so a second prefab would fail the test as much as a different
    // one.
    EXPECT_EQ(spawn.Prefabs, std::vector<std::string>{"Cop.unitActor"});
    EXPECT_EQ(spawn.MaxSpawnCount, 25);
    EXPECT_EQ(spawn.MinSpawnCount, 5);
    // "City.enviroment" has no entry of its own and must be answered by the default. The spelling
    // of the suffix is part of the key.
    ASSERT_NE(catalogue.provider->GetConfigFor("City.enviroment"), nullptr);
    EXPECT_EQ(catalogue.provider->GetConfigFor("City.enviroment")->PrefabName(), key);
}

// This configuration is bound under an identifier, so the lookup by name does not find it and the
// test has to resolve it from the scope. It therefore reads its values directly from the
// configuration, not through the catalogue helpers.
TEST(CamerasTerrainEnvironmentTableTest, TheFloatingTextIsFoundOnlyByItsIdentifier) {
    CatalogueScope catalogue;
    EXPECT_EQ(catalogue.provider->GetConfigFor("FloatText.Visual"), nullptr);
    const auto text = catalogue.scope.ResolveId<core::IPrefabConfiguration>(kFloatingTextConfigId);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->PrefabName(), "FloatText.Visual");
    // The name is held twice, as the configuration's own name and as a value under a key, and both
    // must agree.
    EXPECT_EQ(text->GetConfigurationValue<std::string>(Config::PrefabName), "FloatText.Visual");
    EXPECT_EQ(text->GetConfigurationValue<glm::vec3>(Config::Offset), glm::vec3(0, 0.5f, 0));
    // The resource base's values.
    EXPECT_EQ(text->GetConfigurationValue<float>(Config::Range), 0);
    EXPECT_EQ(text->GetConfigurationValue<std::int32_t>(Config::Value), 1);
    EXPECT_EQ(text->GetConfigurationValue<std::int32_t>(Config::Audio), 0);
    EXPECT_EQ(text->GetConfigurationValue<float>(Config::SpawnVisualTimer), 0.4f);
    ExpectBody(text->GetConfigurationValue<core::RigidBodySettings>(Config::RidgidBodySettings),
               {.mass = 3, .angularDrag = 0.5f, .gravity = true, .constraints = kRotationXZFrozen});
}

}  // namespace
}  // namespace tarnwell::catalogue::testing
