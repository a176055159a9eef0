// A line-up of the content's templates drawn off screen and written to the temporary folder as a
// PNG to look at: characters at the back, then crates, chests, weapons and pickups in front. The checks
// make sure each row shows up in its own colours against the backdrop.

#include "actors/ActorComponents.h"
#include "core/config/IPrefabConfigurationProvider.h"
#include "core/game/ILevelMapGenerator.h"
#include "core/prefabs/IGamePrefabRepository.h"
#include "core/wiring/CoreComponents.h"
#include "engine/anim/AnimationAssets.h"
#include "engine/assets/AssetStore.h"
#include "engine/audio/AudioComponents.h"
#include "engine/fx/FxSystem.h"
#include "engine/ik/IkSolvers.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/render/Camera.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/Light.h"
#include "engine/render/RenderComponents.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/World.h"
#include "inventory/world/WorldItemComponents.h"
#include "tests/support/Screenshot.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

namespace tarnwell::catalogue::testing {
namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 720;

// The rows below are filled by position, so the order of these fields must not change without
// changing them too.
struct Row {
    // The camera stands at z = -12 and looks towards positive z, so a larger value is further
    // back: the characters at 4.6 are behind the pickups at -1.9.
    float z;        // depth of the row
    float spacing;  // between neighbours
    // Multiplies the scale the template already has and does not replace it.
    float enlarge;  // small items are shown larger
    float turn;     // about the vertical axis, degrees
    std::vector<const char*> keys;
};

// The depth decides where a row appears, not its place in this list: the chests come last but
// stand between the weapons and the crates.
const std::vector<Row> kRows = {
    {4.6f,
     1.1f,
     1.0f,
     180,
     {"PlayerCyberPunk.PlayerUnitActor", "Cop.unitActor", "Kane.unitActor", "Hectar.unitActor",
      "Ray.unitActor", "Flyn.unitActor", "Lucy.unitActor", "Typhon.unitActor", "Alicia.unitActor",
      "Droid.unitActor", "SM_Chr_ZombieBoss_Brute_02.unitActor"}},
    {-0.4f,
     1.3f,
     1.5f,
     90,
     {"Pistol.weapon", "Rifle.weapon", "SlowRifle.weapon", "Shotgun.weapon", "Sniper.weapon", "RPG.weapon",
      "GrenadeLauncher.weapon", "Energy.weapon", "ProtonCannon.weapon", "Sword.weapon", "Axe.weapon",
      "Cleaver.weapon"}},
    {2.6f,
     1.25f,
     0.8f,
     160,
     {"WoodenCrate.gameObject", "AmmoCrate.gameObject", "AmmoCrateRPG.gameObject", "MetalCrate.gameObject",
      "HealthCrate.gameObject", "NitrogenCrate.gameObject", "TutorialCrate.gameObject",
      "PalletStack.gameObject", "CinderblockWall.gameObject", "Barricade.gameObject"}},
    {-1.9f,
     0.8f,
     1.4f,
     150,
     {"PistolAmmoBox.ammo", "RifleAmmoBox.ammo", "RDX.explosive", "Metal.resource", "Nitrogen.resource",
      "SmallHealthPack.resource", "PowerupHealth.powerup", "PowerupShield.powerup",
      "HealthPowerup.Collectable", "Coin.money", "5000Case.money", "3.gems"}},
    {1.1f,
     0.9f,
     1.6f,
     180,
     {"Weapon.chest", "Empty.chest", "RandomMoneyLow.chest", "RandomMoneyHigh.chest", "RandomGemsLow.chest",
      "RandomGemsHigh.chest"}},
};

// Loads each template, places it in its row, steps the world once and captures the picture. The
// checks on the picture are deliberately coarse: they count pixels and colours in bands and do not
// compare with a stored image.
TEST(CatalogueLineUpRenderTest, EveryRowOfTemplatesIsDrawnInItsOwnColours) {
    engine::GraphicsSettings settings;
    settings.width = kWidth;
    settings.height = kHeight;
    settings.visible = false;
    settings.vsync = false;
    std::unique_ptr<engine::GraphicsDevice> device = engine::GraphicsDevice::Create(settings);
    // Without a device nothing below can run, so the test ends here.
    ASSERT_NE(device, nullptr) << "no off-screen GL ES context";
    {
        // The world lives in an inner block because its render system is given a plain pointer to
        // the device. The block ends, and the world with it, before the device is released.
        engine::World world;
        auto& render = world.AddModule(std::make_unique<engine::RenderSystem>(device.get()));
        engine::RegisterRenderComponents(world.Registry());
        engine::RegisterAudioComponents(world.Registry());
        engine::RegisterAnimationComponents(world.Registry());
        engine::RegisterIkComponents(world.Registry());
        engine::RegisterFxComponents(world.Registry());
        engine::RegisterPhysicsComponents(world.Registry());  // pick-ups carry their triggers
        core::RegisterCoreComponents(world.Registry());
        actors::RegisterActorComponents(world.Registry());         // characters carry their aim rig
        inventory::RegisterWorldItemComponents(world.Registry());  // item visuals carry their own
        // Created after the component types are registered, so the registry is already filled when
        // the first template loads.
        engine::AssetStore assets(engine::AssetStore::DefaultRoot(), world.Registry());
        world.CreateEmptyScene("LineUp");
        // The power-ups are only drawn here: the services they act with are never asked for.
        world.AppScope().Bind<core::IGamePrefabRepository>().FromInstance(
            std::shared_ptr<core::IGamePrefabRepository>());
        world.AppScope().Bind<core::ILevelMapGenerator>().FromInstance(
            std::shared_ptr<core::ILevelMapGenerator>());
        world.AppScope().Bind<core::IPrefabConfigurationProvider>().FromInstance(
            std::shared_ptr<core::IPrefabConfigurationProvider>());

        engine::GameObject& eye = world.CreateGameObject("Camera");
        eye.SetTag("MainCamera");
        auto& camera = eye.AddComponent<engine::Camera>();
        camera.SetFieldOfView(40);
        // A single flat colour behind the objects is what lets the check below tell drawn pixels
        // from empty ones by comparing them with one sample.
        camera.SetClearFlagsName("SolidColor");
        camera.SetBackgroundColor(glm::vec4(0.08f, 0.09f, 0.12f, 1));
        eye.GetTransform().SetPosition(glm::vec3(0, 8.5f, -12.0f));
        // Looks down at about 32 degrees, a drop of 8.1 over a distance of 13.2, so that the rows
        // at the back show above those in front.
        eye.GetTransform().LookAt(glm::vec3(0, 0.4f, 1.2f));
        engine::GameObject& sun = world.CreateGameObject("Sun");
        sun.AddComponent<engine::Light>();
        sun.GetTransform().SetEulerAngles(glm::vec3(50, 30, 0));

        std::vector<std::string> missing;
        for (const Row& row : kRows) {
            // Centres the row on x = 0. The eleven characters at a spacing of 1.1 start at -1.1 *
            // 10 / 2 = -5.5 and end at 5.5. A row needs at least one key, as the size is unsigned
            // and taking one from zero would wrap round.
            const float start = -row.spacing * static_cast<float>(row.keys.size() - 1) / 2.0f;
            for (std::size_t i = 0; i < row.keys.size(); ++i) {
                auto asset = assets.LoadTemplateAsync(row.keys[i]);
                assets.ServePending();
                if (!asset->Succeeded()) {
                    // A template that fails to load leaves a gap in its row, and the rest are
                    // still drawn, so the picture is written even then.
                    missing.emplace_back(row.keys[i]);
                    continue;
                }
                engine::InstantiateOptions at;
                at.position = glm::vec3(start + row.spacing * static_cast<float>(i), 0, row.z);
                // The turn is given in degrees, while the quaternion is built from angles in
                // radians.
                at.rotation = glm::quat(glm::radians(glm::vec3(0, row.turn, 0)));
                engine::GameObject& item = world.Instantiate(asset->Result()->root, at);
                item.GetTransform().SetLocalScale(item.GetTransform().LocalScale() * row.enlarge);
            }
        }
        // The message is evaluated only when the check fails, so front() is not called on an empty
        // list.
        EXPECT_TRUE(missing.empty()) << missing.front();
        world.Step(1.0f / 60.0f);

        const engine::Texture shot =
            tarnwell_testing::CaptureScreen(render, kWidth, kHeight, "tarnwell_content_line_up.png");

        // Each horizontal band of the picture holds objects: many pixels off the backdrop, and
        // many distinct colours, so that the rows do not blur into one shape.
        const glm::u8vec4 backdrop = shot.GetPixel(2, 2);
        constexpr int kTop = kHeight / 4;
        constexpr int kBand = kHeight / 8;
        for (int band = 0; band < 4; ++band) {
            int drawn = 0;
            std::set<int> colours;
            // Takes every second pixel both ways, which gives 45 * 640 = 28800 samples in a band.
            // The 2000 asked for below are about seven per cent of them.
            for (int y = kTop + band * kBand; y < kTop + (band + 1) * kBand; y += 2) {
                for (int x = 0; x < kWidth; x += 2) {
                    const glm::u8vec4 p = shot.GetPixel(x, y);
                    // The backdrop colour was sampled near a corner, at (2, 2), so no object may
                    // cover that spot. The comparison is exact, and the slightest difference
                    // counts as drawn.
                    if (p != backdrop) {
                        ++drawn;
                        // Reduces each channel to eight levels and packs the three into one number
                        // from 0 to 511, so that small changes of shade do not count as new
                        // colours. A pixel of (200, 100, 50) gives levels 6, 3 and 1, and so 6 *
                        // 64 + 3 * 8 + 1 = 409.
                        colours.insert((p.r / 32) * 64 + (p.g / 32) * 8 + p.b / 32);
                    }
                }
            }
            EXPECT_GT(drawn, 2000) << "band " << band;
            // At least thirteen of these coarse colours are needed. A band filled by one evenly
            // coloured shape would pass the pixel count but fail here.
            EXPECT_GT(colours.size(), 12u) << "band " << band;
        }
    }
    // Released by hand only now, after the block above has destroyed the world and the captured
    // texture.
    device.reset();
}

}  // namespace
}  // namespace tarnwell::catalogue::testing
