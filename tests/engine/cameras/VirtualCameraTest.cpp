/*
 * Steps a world at 60 frames a second and checks where the camera brain ends up as virtual cameras
 * compete, blend, shake and follow a target. The fixture supplies the registry module, one brain
 * and one target; tests add cameras with MakeCamera or a state-driven rig with MakeStates.
 * Settings changed between steps show in the brain's transform only after the next Frames call.
 * Expected positions are the target's position plus the live camera's follow offset.
 */
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/cameras/CameraBrain.h"
#include "engine/cameras/StateDrivenCamera.h"
#include "engine/cameras/VirtualCamera.h"
#include "engine/cameras/VirtualCameraRegistry.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <utility>

namespace engine {
namespace {

// Fixes the time scale of the tests: 15 frames are a quarter of a second and 120 frames are two
// seconds.
constexpr float kFrame = 1.0f / 60.0f;

class VirtualCameraTest : public ::testing::Test {
protected:
    VirtualCameraTest() {
        world.AddModule(std::make_unique<VirtualCameraRegistry>());
        world.CreateEmptyScene("Level");
        // The world owns both objects; brain and target are borrowed pointers that stay usable
        // because no test destroys them.
        brain = &world.CreateGameObject("Main Camera").AddComponent<CameraBrain>();
        brain->updateMethod = CameraUpdateMethod::LateUpdate;
        target = &world.CreateGameObject("Cube");
    }

    // Without a parent the camera becomes an object of its own and competes by priority; with a
    // state-driven parent it is one of that rig's choices. The offset puts a camera following a
    // target at the origin at (0, 10, -10), the position many checks use.
    VirtualCamera& MakeCamera(const char* name, int priority, GameObject* parent = nullptr) {
        GameObject& o = parent != nullptr ? parent->CreateChild(name) : world.CreateGameObject(name);
        auto& camera = o.AddComponent<VirtualCamera>();
        camera.priority = priority;
        camera.followOffset = {0.0f, 10.0f, -10.0f};
        return camera;
    }
    /// A state-driven camera following the target, its children picked by the states "Play" and
    /// "Victory" of the animator beside it.
    std::pair<StateDrivenCamera&, Animator&> MakeStates() {
        GameObject& rig = world.CreateGameObject("States");
        auto& states = rig.AddComponent<StateDrivenCamera>();
        states.instructions = {{"Play", "CM Play"}, {"Victory", "CM Victory"}};
        states.SetFollow(&target->GetTransform());
        // One layer with two bare states is enough: no parameters are declared, and both lookup
        // functions return null. The tests rely on "Play", listed first, being the state the
        // animator starts in.
        auto controller = AnimatorController::FromJson(
            "Camera", nlohmann::json::array(),
            nlohmann::json::parse(R"([{"name": "Base", "states": [{"name": "Play"}, {"name": "Victory"}]}])"),
            [](std::string_view) { return nullptr; }, [](std::string_view) { return nullptr; });
        auto& animator = rig.AddComponent<Animator>();
        animator.SetController(controller);
        return {states, animator};
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) world.Step(kFrame);
    }
    [[nodiscard]] glm::vec3 BrainPosition() const { return brain->GetTransform().Position(); }

    World world;
    CameraBrain* brain = nullptr;
    GameObject* target = nullptr;
};

TEST_F(VirtualCameraTest, TheBrainFollowsAndFacesTheMovingTargetOfTheLiveCamera) {
    VirtualCamera& camera = MakeCamera("Follow", 10);
    camera.damping = 0.1f;
    camera.SetFollow(&target->GetTransform());
    camera.SetLookAt(&target->GetTransform());
    Frames(1);
    EXPECT_EQ(brain->ActiveVirtualCamera(), &camera);
    // Damping must not apply to the first frame, or the view would drift in from wherever the
    // brain stood.
    EXPECT_NEAR(glm::distance(BrainPosition(), glm::vec3(0, 10, -10)), 0.0f, 1e-4f) << "starts at its target";

    target->GetTransform().SetPosition({5.0f, 0.0f, 3.0f});
    Frames(1);
    // The goal is now (5, 0, 3) + (0, 10, -10) = (5, 10, -7), about 5.8 units from the old
    // position. After one frame the brain must still be more than 1 unit short of it.
    const float behind = glm::distance(BrainPosition(), glm::vec3(5, 10, -7));
    EXPECT_GT(behind, 1.0f) << "damped";
    Frames(120);
    EXPECT_NEAR(glm::distance(BrainPosition(), glm::vec3(5, 10, -7)), 0.0f, 1e-3f);
    const glm::vec3 toTarget = glm::normalize(target->GetTransform().Position() - BrainPosition());
    // The dot product of two unit vectors is 1 only when they point the same way, so this checks
    // the aim apart from the position.
    EXPECT_NEAR(glm::dot(brain->GetTransform().Forward(), toTarget), 1.0f, 1e-4f);
}

TEST_F(VirtualCameraTest, TheHighestPriorityIsLiveAndAChangeBlends) {
    VirtualCamera& low = MakeCamera("Low", 5);
    low.GetTransform().SetPosition({0, 0, 0});
    VirtualCamera& high = MakeCamera("High", 20);
    high.GetTransform().SetPosition({10, 0, 0});
    brain->defaultBlend = 0.5f;
    Frames(1);
    EXPECT_EQ(brain->ActiveVirtualCamera(), &high);
    EXPECT_NEAR(BrainPosition().x, 10.0f, 1e-4f) << "the first camera cuts in";

    high.Owner().SetActive(false);
    // Halfway through the blend x has to be between the two cameras. The wide limits of 1 and 9
    // leave the shape of the blend curve open.
    Frames(15);  // a quarter second of a half-second blend
    EXPECT_EQ(brain->ActiveVirtualCamera(), &low);
    EXPECT_GT(BrainPosition().x, 1.0f);
    EXPECT_LT(BrainPosition().x, 9.0f);
    // 45 frames, or 0.75 s, have now passed since the switch, longer than the 0.5 s blend, so the
    // brain must rest on the low camera.
    Frames(30);
    EXPECT_NEAR(BrainPosition().x, 0.0f, 1e-4f);

    VirtualCamera& same = MakeCamera("Same", 5);  // equal priority: the one enabled last
    Frames(1);
    // The active camera changes on the first frame, although the brain's view may still be
    // blending towards it.
    EXPECT_EQ(brain->ActiveVirtualCamera(), &same);
}

TEST_F(VirtualCameraTest, NoiseShakesOnlyWhileItsGainIsUp) {
    VirtualCamera& camera = MakeCamera("Shaky", 10);
    camera.SetFollow(&target->GetTransform());
    camera.noiseAmplitude = 0.5f;
    camera.noiseFrequency = 7.0f;
    Frames(5);
    // Amplitude and frequency are already set, so stillness here shows that the gain alone can
    // switch the shake off.
    EXPECT_NEAR(glm::distance(BrainPosition(), glm::vec3(0, 10, -10)), 0.0f, 1e-5f) << "gain 0: still";
    camera.amplitudeGain = 1.0f;
    float largest = 0.0f;
    for (int i = 0; i < 60; ++i) {
        Frames(1);
        // The shake passes through small values, so a single frame proves little; the largest
        // offset over one second is kept instead.
        largest = std::max(largest, glm::distance(BrainPosition(), glm::vec3(0, 10, -10)));
    }
    EXPECT_GT(largest, 0.1f);
    // Each axis may move by at most 0.5 at gain 1, so the furthest point is the corner of a cube:
    // 0.5 * sqrt(3), about 0.866.
    EXPECT_LE(largest, 0.5f * std::sqrt(3.0f) + 1e-4f);
}

TEST_F(VirtualCameraTest, AStateDrivenCamerasLiveChildFollowsItsAnimatorsState) {
    auto [states, animator] = MakeStates();
    VirtualCamera& play = MakeCamera("CM Play", 10, &states.Owner());
    VirtualCamera& victory = MakeCamera("CM Victory", 10, &states.Owner());
    // A different offset makes the children distinguishable by position. Neither child is given a
    // target, so both positions checked below depend on the one set on the parent.
    victory.followOffset = {0.0f, 2.0f, 4.0f};

    Frames(1);
    EXPECT_EQ(brain->ActiveVirtualCamera(), &states) << "children never compete on their own";
    EXPECT_EQ(states.LiveChild(), &play);
    EXPECT_NEAR(glm::distance(BrainPosition(), glm::vec3(0, 10, -10)), 0.0f, 1e-4f) << "the parent's target";

    animator.Play("Victory");
    Frames(1);
    EXPECT_EQ(states.LiveChild(), &victory);
    // The full distance is covered in a single frame, since this test sets no blend time on the
    // rig.
    EXPECT_NEAR(glm::distance(BrainPosition(), glm::vec3(0, 2, 4)), 0.0f, 1e-4f);
}

TEST_F(VirtualCameraTest, TheAimedPointStandsWhereScreenXPutsIt) {
    world.AddModule(std::make_unique<RenderSystem>(nullptr, glm::ivec2(540, 960)));
    auto& lens = brain->Owner().AddComponent<Camera>();
    lens.SetFieldOfView(20.0f);
    // The virtual camera hangs below the very object the brain moves, so its placement must come
    // out right even though its parent moves with the view.
    VirtualCamera& camera = MakeCamera("Beside", 10, &brain->Owner());
    camera.followOffset = {0.0f, 5.0f, 11.5f};
    camera.lookAtOffset = {0.0f, 1.0f, 0.0f};
    camera.SetFollow(&target->GetTransform());
    camera.SetLookAt(&target->GetTransform());
    // The target stays at the origin, so the aimed point is simply the look-at offset.
    const glm::vec3 aimed(0.0f, 1.0f, 0.0f);
    for (const float screenX : {0.5f, 0.25f, 0.8f}) {
        SCOPED_TRACE(screenX);
        camera.screenX = screenX;
        Frames(1);
        const glm::vec4 clip = lens.ProjectionMatrix() * lens.ViewMatrix() * glm::vec4(aimed, 1.0f);
        // Dividing by w gives a range of -1 to 1 across the screen, which is shifted and halved to
        // 0 to 1 from left to right. A screenX of 0.25 therefore means -0.5 before the shift, and
        // 0.8 means 0.6.
        EXPECT_NEAR((clip.x / clip.w + 1.0f) * 0.5f, screenX, 1e-3f);
        EXPECT_NEAR(clip.y / clip.w, 0.0f, 1e-3f) << "the aimed height stays in the middle";
    }
}

TEST_F(VirtualCameraTest, AStateChangeBlendsFromTheOldChildToTheNew) {
    auto [states, animator] = MakeStates();
    states.blendTime = 0.5f;
    // The two children differ only along x, 0 against 10, so x alone tells how far the blend has
    // come.
    MakeCamera("CM Play", 10, &states.Owner()).followOffset = {0.0f, 0.0f, 0.0f};
    MakeCamera("CM Victory", 10, &states.Owner()).followOffset = {10.0f, 0.0f, 0.0f};
    Frames(1);
    EXPECT_NEAR(BrainPosition().x, 0.0f, 1e-4f) << "the first child cuts in";

    animator.Play("Victory");
    // 15 frames are half of the 0.5 s blend; the 30 that follow bring it to 0.75 s, past its end.
    Frames(15);
    EXPECT_GT(BrainPosition().x, 1.0f);
    EXPECT_LT(BrainPosition().x, 9.0f);
    Frames(30);
    EXPECT_NEAR(BrainPosition().x, 10.0f, 1e-4f);
}

}  // namespace
}  // namespace engine
