// A firefight drawn off screen, as the level camera sees it: the fight arena's player facing
// three droids, shots flashing at the barrels, hits sparking and their damage floating up. The
// frame is left as "tarnwell_firefight.png" in the temporary folder.

#include "core/config/CleanName.h"
#include "core/prefabs/PooledObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/scene/GameObject.h"
#include "feedback/CameraRig.h"
#include "feedback/FloatingText.h"
#include "tests/engine/io/TempFolder.h"
#include "tests/support/FightArena.h"
#include "tests/support/Screenshot.h"

#include <gtest/gtest.h>

namespace tarnwell::feedback {
namespace {

constexpr int kWidth = 960;
constexpr int kHeight = 540;

int LiveEffects(engine::World& world, std::string_view part) {
    int count = 0;
    for (auto* pooled : world.FindObjectsOfType<core::PooledObject>())
        count += core::GetCleanName(&pooled->Owner()).find(part) != std::string::npos ? 1 : 0;
    return count;
}

TEST(FirefightRenderTest, AFightShowsItsFlashesSparksAndDamageNumbers) {
    auto device = tarnwell_testing::HiddenDevice(kWidth, kHeight);
    ASSERT_NE(device, nullptr) << "no off-screen GL ES context";
    testing_io::TempFolder temp;
    tarnwell_testing::FightSettings settings;
    settings.enemies = 3;
    settings.enemyDistance = 5.0f;
    settings.enemySpread = 25.0f;
    settings.health = 400.0f;
    settings.device = device.get();
    settings.renderSize = {kWidth, kHeight};
    tarnwell_testing::FightArena arena(temp.Path(), settings);
    // The level camera, following the player as a level sets it up.
    engine::Camera* camera = engine::Camera::Main(arena.world);
    ASSERT_NE(camera, nullptr);
    camera->Owner().GetComponent<CameraRig>()->Init(*arena.Player(), *camera);
    camera->SetFieldOfView(45.0f);  // the droids too, a few metres ahead
    engine::GameObject& sun = arena.world.CreateGameObject("Sun");
    sun.AddComponent<engine::Light>();
    sun.GetTransform().SetEulerAngles({50.0f, -30.0f, 0.0f});

    int frames = 0;
    for (; frames < 1500; ++frames) {
        arena.Step();
        if (frames > 60 && LiveEffects(arena.world, "Muzzle") > 0 && LiveEffects(arena.world, "Hit") > 0 &&
            arena.world.FindObjectsOfType<FloatingText>().size() >= 2)
            break;
    }
    ASSERT_LT(frames, 1500) << "no frame of the fight showed a flash, a spark and numbers together";
    const engine::Texture shot = tarnwell_testing::CaptureScreen(
        *arena.world.FindModule<engine::RenderSystem>(), kWidth, kHeight, "tarnwell_firefight.png");
    // A damage number is drawn where it stands: pixels of its colour near its point on the screen.
    const FloatingText& number = *arena.world.FindObjectsOfType<FloatingText>().front();
    const glm::vec3 at = camera->WorldToScreenPoint(number.GetTransform().Position());
    float nearest = 1.0f;
    for (int dy = -20; dy <= 20; ++dy) {
        for (int dx = -40; dx <= 40; ++dx) {
            const int x = static_cast<int>(at.x) + dx, y = static_cast<int>(at.y) + dy;
            if (x >= 0 && y >= 0 && x < kWidth && y < kHeight)
                nearest = std::min(nearest, glm::distance(glm::vec3(shot.GetPixel(x, y)) / 255.0f,
                                                          glm::vec3(number.TextColor)));
        }
    }
    EXPECT_LT(nearest, 0.2f) << "the number shows in its band's colour";
}

}  // namespace
}  // namespace tarnwell::feedback
