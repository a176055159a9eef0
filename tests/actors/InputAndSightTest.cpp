// The level's steering input read from the on-screen joystick "Movement" and the raw axes, and
// line of sight over real physics.
#include "CombatWorld.h"
#include "actors/AnimController.h"
#include "actors/JoystickInputManager.h"
#include "actors/LineOfSight.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/ui/OnScreenControls.h"
#include "tests/engine/ui/UiFixture.h"

namespace actors_test {
namespace {

// Checks three things a level depends on: that the joystick and the raw axes turn the same keys
// into the same direction, that key presses reach an animator through the animation tester, and
// that layer names and masks decide what blocks a line of sight. The input tests share this
// fixture: they script keys, run a frame so that the components read them, then compare. The sight
// test uses CombatWorld and steps the physics after each change to the scene before it asks.
class SteeringInputTest : public engine::testing::UiFixture {
protected:
    engine::OnScreenJoystick& Joystick(const char* name) {
        engine::Canvas& canvas = MakeCanvas("Canvas");
        engine::Image& area = MakeImage(canvas.Owner(), name, {-250, -150}, {200, 200});
        return area.Owner().AddComponent<engine::OnScreenJoystick>();
    }
};

TEST_F(SteeringInputTest, TheJoystickNamedMovementSteersFromTheKeysOnTheDesktop) {
    // Both managers exist before a joystick does, so the later expectations also show that the
    // joystick is found after construction.
    actors::JoystickInputManager joystick(world);
    actors::AxisInputManager axes(world);
    Frame();
    EXPECT_EQ(joystick.GetDestination(), glm::vec3(0.0f)) << "no joystick yet";

    Joystick("Aiming");
    Joystick("Movement");
    script->KeyDown(engine::KeyCode::D);
    Frame();
    EXPECT_EQ(joystick.GetDestination(), glm::vec3(1, 0, 0));
    EXPECT_EQ(axes.GetDestination(), glm::vec3(1, 0, 0));
    // D has to be up before the down arrow goes down; the expected x of 0 would not hold with both
    // pressed.
    script->KeyUp(engine::KeyCode::D);
    script->KeyDown(engine::KeyCode::DownArrow);
    Frame();
    EXPECT_EQ(joystick.GetDestination(), glm::vec3(0, -1, 0));
    EXPECT_EQ(axes.GetDestination(), glm::vec3(0, -1, 0));
}

TEST_F(SteeringInputTest, TheAnimationTestControllerPlaysWhatTheKeysAsk) {
    auto definition = std::make_shared<engine::AnimatorController>("Test");
    for (const char* flag : {"EmptyWield", "RifleWield", "PistolWield", "HoldWield"})
        definition->AddParameter(flag, engine::AnimatorParameterType::Bool);
    definition->AddParameter("Speed", engine::AnimatorParameterType::Float);
    for (const char* trigger : {"Hit", "Death", "PickUp", "Shoot"})
        definition->AddParameter(trigger, engine::AnimatorParameterType::Trigger);
    engine::AnimatorLayer layer;
    layer.name = "Base";
    // One bare state is enough, because the test reads parameters and not transitions.
    engine::AnimatorState idle;
    idle.name = "Idle";
    layer.states.push_back(std::move(idle));
    definition->AddLayer(std::move(layer));
    auto& dummy = world.CreateGameObject("Dummy");
    auto& animator = dummy.AddComponent<engine::Animator>();
    animator.SetController(definition);
    auto& tester = dummy.AddComponent<actors::AnimController>();

    script->PressKey(engine::KeyCode::Alpha2);
    Frame();
    EXPECT_TRUE(animator.GetBool("RifleWield"));
    EXPECT_EQ(tester.LastState(), "RifleWield");
    script->KeyDown(engine::KeyCode::LeftShift);
    script->KeyDown(engine::KeyCode::W);
    Frame();
    EXPECT_FLOAT_EQ(tester.speed, 2.0f);
    EXPECT_FLOAT_EQ(animator.GetFloat("Speed"), 2.0f);
    script->KeyUp(engine::KeyCode::LeftShift);
    script->PressKey(engine::KeyCode::Alpha3, 1, 1);
    Frame(3);
    // W is still held and just the shift key went up, so the speed halves from 2 to 1.
    EXPECT_FLOAT_EQ(tester.speed, 1.0f);
    EXPECT_TRUE(animator.GetBool("PistolWield"));
    // Picking the pistol also has to clear the rifle flag, so that the two are not set together.
    EXPECT_FALSE(animator.GetBool("RifleWield"));

    script->PressKey(engine::KeyCode::Q);
    script->PressKey(engine::KeyCode::Q, 1, 2);
    Frame(3);
    EXPECT_FLOAT_EQ(tester.health, 0.0f);
    EXPECT_FALSE(tester.Dead()) << "death comes the frame after";
    Frame();
    EXPECT_TRUE(tester.Dead());
    EXPECT_FALSE(animator.GetBool("PistolWield"));
    script->PressKey(engine::KeyCode::Alpha2);
    Frame();
    EXPECT_FALSE(animator.GetBool("RifleWield")) << "the dead take no more keys";
}

using LineOfSightTest = CombatWorld;

TEST_F(LineOfSightTest, TheLineIsClearUnlessSomethingOffTheNamedLayersBlocksIt) {
    world.Layers().Set(16, "Enemy");
    world.Layers().Set(18, "Floor");
    actors::LineOfSight sight(world);
    auto& caster = Object("Caster", {0, 1, 0});
    auto& target = Object("Target", {0, 1, 10});
    // The box is centred at z 5 and 0.5 thick, so it fills z 4.75 to 5.25 on the straight line
    // from z 0 to z 10.
    auto& wall = Object("Wall", {0, 1, 5});
    wall.AddComponent<engine::BoxCollider>().SetSize({4, 4, 0.5f});
    const std::vector<std::string> seeThrough{"Floor", "Enemy"};
    struct Case {
        int wallLayer;
        engine::LayerMask mask;
        bool clear;
    };
    const Case cases[] = {
        {0, engine::kAllLayers, false},         // a plain wall blocks
        {16, engine::kAllLayers, true},         // the hit is on a named layer
        {0, engine::LayerMask{1} << 16, true},  // the mask leaves the wall out
    };
    for (const Case& c : cases) {
        wall.SetLayer(c.wallLayer);
        // The layer has just changed, and the step lets the physics take it in before the query.
        Steps(1);
        EXPECT_EQ(sight.CheckForLOS(caster.GetTransform(), target.GetTransform(), c.mask, seeThrough),
                  c.clear)
            << c.wallLayer << " " << c.mask;
    }

    // A caster whose own collider stands in the way sees only itself.
    world.Destroy(wall);
    auto& body = Object("Body", {0, 1, 0});
    auto& shield = body.AddComponent<engine::BoxCollider>();
    shield.SetSize({1, 1, 1});
    // Centred 2 ahead of the body with a depth of 1, the shield fills z 1.5 to 2.5, so the line to
    // the target starts outside it and runs into it.
    shield.SetCenter({0, 0, 2});
    Steps(1);
    EXPECT_FALSE(
        sight.CheckForLOS(body.GetTransform(), target.GetTransform(), engine::kAllLayers, seeThrough));
}

}  // namespace
}  // namespace actors_test
