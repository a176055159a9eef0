// The camera templates of the game, made and configured by composition in a real level, following
// a cube that moves and stops, and a character.

#include "core/contracts/actors/IDamageable.h"
#include "engine/cameras/CameraBrain.h"
#include "engine/cameras/VirtualCameraBase.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "feedback/CameraRig.h"
#include "feedback/CameraTopDown.h"
#include "tests/engine/io/TempFolder.h"
#include "tests/support/FightArena.h"

#include <gtest/gtest.h>

namespace tarnwell::feedback {
namespace {

using tarnwell_testing::FightArena;

class CameraRigsTest : public ::testing::Test {
protected:
    CameraRigsTest() : arena(temp.Path(), Quiet()) {}

    static tarnwell_testing::FightSettings Quiet() {
        tarnwell_testing::FightSettings settings;
        settings.enemies = 0;
        return settings;
    }

    /// How far the camera looks past the point: 0 when it looks straight at it.
    static float AimError(const engine::GameObject& eye, const glm::vec3& point) {
        const engine::Transform& t = eye.GetTransform();
        return 1.0f - glm::dot(t.Forward(), glm::normalize(point - t.Position()));
    }

    testing_io::TempFolder temp;
    FightArena arena;
};

TEST_F(CameraRigsTest, TheTopDownCameraSettlesOnAMovingCubeWhenItStops) {
    engine::GameObject& cube = arena.world.CreateGameObject("Cube");
    engine::GameObject& eye = arena.Make("TopDown.camera", glm::vec3(0.0f));
    auto* rig = eye.GetComponent<CameraTopDown>();
    ASSERT_NE(rig, nullptr);
    EXPECT_EQ(rig->spawnPosition, glm::vec3(15, 13, 15)) << "configured by composition";

    // As the template sets it, it stands at its spawn point whatever it is asked to follow.
    rig->Init(cube, *eye.GetComponent<engine::Camera>());
    EXPECT_EQ(rig->Target(), nullptr);
    arena.Step();
    EXPECT_EQ(eye.GetTransform().Position(), glm::vec3(15, 13, 15));

    // Configured to follow: it starts at the cube plus its offset with the fixed rotation.
    const glm::vec3 offset(0.0f, 12.0f, -6.0f);
    rig->SetConfig(glm::vec3(0.0f), offset, {45, 0, 0}, 60.0f, true, false);
    rig->Init(cube, *eye.GetComponent<engine::Camera>());
    EXPECT_EQ(eye.GetTransform().Position(), offset);
    EXPECT_FLOAT_EQ(eye.GetComponent<engine::Camera>()->FieldOfView(), 60.0f);

    for (int i = 0; i < 25; ++i) {
        cube.GetTransform().Translate({0.2f, 0.0f, 0.1f});
        arena.Step();
    }
    const glm::vec3 desired = cube.GetTransform().Position() + offset;
    EXPECT_GT(glm::distance(eye.GetTransform().Position(), desired), 0.01f)
        << "still short when the cube stops";
    arena.Seconds(3.0f);
    EXPECT_LT(glm::distance(eye.GetTransform().Position(), desired), 0.01f) << "settled within 1 cm";
    EXPECT_NEAR(glm::dot(eye.GetTransform().Forward(), glm::vec3(0, -0.7071f, 0.7071f)), 1.0f, 1e-4f);

    rig->lookatTarget = true;
    arena.Step();
    EXPECT_LT(AimError(eye, cube.GetTransform().Position()), 1e-5f);
    arena.world.Destroy(cube);
    arena.Step();
    arena.Step();
    EXPECT_NEAR(glm::dot(eye.GetTransform().Forward(), glm::vec3(0, -0.7071f, 0.7071f)), 1.0f, 1e-4f)
        << "with its target gone it holds the fixed rotation";
}

TEST_F(CameraRigsTest, TheGameCameraFramesACharactersTargetPointAndTheMenuCameraItsRoot) {
    engine::GameObject* player = &arena.Make("Cop.unitActor", {3.0f, 0.0f, 4.0f});
    engine::Transform* point = player->GetComponent<core::IDamageable>()->GetTargetTransform();
    ASSERT_NE(point, nullptr);
    ASSERT_NE(point, &player->GetTransform()) << "a point on the body, not the root";

    engine::GameObject& game = arena.Make("GameCamera.camera", glm::vec3(0.0f));
    const glm::vec3 before = game.GetTransform().Position();
    ASSERT_NE(game.GetComponent<CameraRig>(), nullptr);
    EXPECT_EQ(game.GetTransform().Position(), before) << "configuring leaves the pose alone";
    game.GetComponent<CameraRig>()->Init(*player, *game.GetComponent<engine::Camera>());
    auto* brain = game.GetComponent<engine::CameraBrain>();
    ASSERT_NE(brain, nullptr);
    EXPECT_EQ(brain->updateMethod, engine::CameraUpdateMethod::LateUpdate);
    arena.Seconds(1.0f);
    EXPECT_LT(AimError(game, point->Position()), 1e-5f);
    EXPECT_GT(AimError(game, player->GetTransform().Position()), 1e-5f);

    game.SetActive(false);
    engine::GameObject& menu = arena.Make("3DUICamera.camera", glm::vec3(0.0f));
    ASSERT_NE(menu.GetComponent<StateMachineCameraRig>(), nullptr);
    menu.GetComponent<StateMachineCameraRig>()->Init(*player, *menu.GetComponent<engine::Camera>());
    arena.Seconds(1.0f);
    // The menu's views frame the character about its root (each view raises the aim a little).
    auto* views = menu.GetComponent<engine::VirtualCameraBase>();
    ASSERT_NE(views, nullptr);
    EXPECT_EQ(views->LookAt(), &player->GetTransform());
    EXPECT_EQ(views->Follow(), &player->GetTransform());
}

}  // namespace
}  // namespace tarnwell::feedback
