// The animator on a small rig built in code: parameters and transitions, override sets, loops,
// events, layers and masks, cross-fades, root motion, and what bad content does.

#include "engine/anim/AnimationAssets.h"
#include "engine/anim/AnimationEventReceiver.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorOverrideController.h"
#include "engine/assets/AssetStore.h"
#include "engine/log/Log.h"
#include "engine/scene/World.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>

namespace engine {
namespace {

// A clip that holds one bone at a fixed angle about X (degrees), `length` seconds, looping.
nlohmann::json Pose(const std::string& bone, float degrees, float length = 1.0f) {
    // Each rotation key is a time followed by the X, Y and Z angles in degrees, so
    // Pose("Root/Spine", 10) gives the keys {0, 10, 0, 0} and {1, 10, 0, 0}. Both keys hold the
    // same angle, so a test can check a bone without knowing how far the clip has run.
    return {{"length", length},
            {"tracks", {{{"bone", bone}, {"rotation", {{0, degrees, 0, 0}, {length, degrees, 0, 0}}}}}}};
}

float AngleX(const GameObject& bone) {
    // glm::eulerAngles gives radians, hence the conversion. The X part can be read alone only
    // because the clips in these tests turn their bones about X and nothing else; a clip with a
    // second axis would need another measure.
    return glm::degrees(glm::eulerAngles(bone.GetTransform().LocalRotation()).x);
}

// Stands in for a game component that listens to clip events. Returning false for a name other
// than "Step" leaves that event unanswered, and the count lets a test tell a missed event from a
// doubled one.
class Receiver final : public Component, public AnimationEventReceiver {
public:
    bool OnAnimationEvent(std::string_view function) override {
        if (function != "Step")
            return false;
        ++steps;
        return true;
    }
    int steps = 0;
};

class MoveHandler final : public Component, public IAnimatorMoveHandler {
public:
    // Each call adds the travel of one frame, so the sum over a run is the whole distance the clip
    // covered. The owner must carry an Animator, since the delta is read from it.
    void OnAnimatorMove() override { moved += GetComponentDelta(); }
    glm::vec3 GetComponentDelta() const { return Owner().GetComponent<Animator>()->DeltaPosition(); }
    glm::vec3 moved{0.0f};
};

class AnimatorTest : public ::testing::Test {
protected:
    // Child names matter here: the clip tracks address bones by path from the character, such as
    // "Root/Spine", and a renamed child would leave its track without a bone. The module goes into
    // the world before any animator is made.
    void SetUp() override {
        system = &world.AddModule(std::make_unique<AnimationSystem>());
        world.CreateEmptyScene("Main");
        character = &world.CreateGameObject("Character");
        root = &character->CreateChild("Root");
        spine = &root->CreateChild("Spine");
        leg = &root->CreateChild("Leg");
        clips["Idle"] = ParseAnimationClip("Idle", Pose("Root/Spine", 10), "test");
        clips["Aim"] = ParseAnimationClip("Aim", Pose("Root/Spine", 40), "test");
        auto shoot = Pose("Root/Spine", 60, 0.5f);
        // Without looping the shot ends after its 0.5 s, which is what the exit time of Shooter's
        // last transition waits for.
        shoot["loop"] = false;
        clips["Shoot"] = ParseAnimationClip("Shoot", shoot, "test");
        clips["Kick"] = ParseAnimationClip("Kick", Pose("Root/Leg", 70), "test");
        // Only the spine is listed, so the leg is the bone that shows whether a layer respects its
        // mask.
        auto upper = nlohmann::json::parse(R"({"name": "Upper", "transforms": ["Root/Spine"]})");
        mask = std::make_shared<AvatarMask>(AvatarMaskFromJson(upper));
    }

    std::shared_ptr<const AnimatorController> Build(const char* parameters, const char* layers) {
        // Clip and mask names in the JSON are resolved through the two lambdas, against the
        // fixture's own map and mask. A test that needs another clip must put it into clips before
        // it calls this. An unknown name yields null, which the bad content test uses on purpose
        // with "Nowhere".
        return AnimatorController::FromJson(
            "Test", nlohmann::json::parse(parameters), nlohmann::json::parse(layers),
            [this](std::string_view name) {
                auto it = clips.find(std::string(name));
                return it == clips.end() ? nullptr : it->second;
            },
            [this](std::string_view name) { return name == "Upper" ? mask : nullptr; });
    }

    // Idle <-> Aim on a bool, Aim -> Shoot on a trigger, Shoot -> Aim at its end.
    std::shared_ptr<const AnimatorController> Shooter() {
        // The first three transitions wait for a parameter, while the last has only an exit time:
        // 1.0 is one full pass of the clip, so Shoot is left after 0.5 s. None has a duration, so
        // the tests can expect the new state's full pose shortly after a change.
        return Build(
            R"([{"name": "Aim", "type": "Bool"}, {"name": "Shoot", "type": "Trigger"}])",
            R"([{"name": "Base", "states": [{"name": "Idle", "clip": "Idle"}, {"name": "Aim", "clip": "Aim"},
                                                     {"name": "Shoot", "clip": "Shoot"}],
                          "transitions": [
                            {"from": "Idle", "to": "Aim", "conditions": [{"parameter": "Aim", "mode": "If"}]},
                            {"from": "Aim", "to": "Idle", "conditions": [{"parameter": "Aim", "mode": "IfNot"}]},
                            {"from": "Aim", "to": "Shoot", "conditions": [{"parameter": "Shoot", "mode": "If"}]},
                            {"from": "Shoot", "to": "Aim", "exitTime": 1.0}]}])");
    }

    Animator& MakeAnimator(std::shared_ptr<const RuntimeAnimatorController> controller) {
        auto& animator = character->AddComponent<Animator>();
        animator.SetController(std::move(controller));
        return animator;
    }

    void Run(float seconds, float frame = 1.0f / 30.0f) {
        // The small margin absorbs the rounding of the summed frame times. For 0.1 s at 1/30 the
        // steps start at 0, 0.033 and 0.067; the next sum lies at about 0.1 and could fall just
        // under it, which would add a fourth frame. Only the animation system is stepped here, so
        // work that waits for World::Step, such as a Destroy, is not carried out by this.
        for (float t = 0.0f; t < seconds - 1e-4f; t += frame) system->Animate(frame);
    }

    World world;
    // Borrowed, like the object pointers below: the world owns the module and the objects. Once a
    // test destroys the character and steps the world, these four object pointers must not be used
    // again.
    AnimationSystem* system = nullptr;
    GameObject* character = nullptr;
    GameObject* root = nullptr;
    GameObject* spine = nullptr;
    GameObject* leg = nullptr;
    // Looked up by the name a controller's states use, which need not be the name the clip itself
    // was parsed with: "Bad" holds a clip called "Bad.AnimationClip".
    std::map<std::string, std::shared_ptr<const AnimationClip>> clips;
    std::shared_ptr<AvatarMask> mask;
};

TEST_F(AnimatorTest, BoolsTriggersAndExitTimeDriveTheStates) {
    Animator& animator = MakeAnimator(Shooter());
    Run(0.1f);
    EXPECT_TRUE(animator.GetCurrentAnimatorStateInfo(0).IsName("Idle"));
    EXPECT_NEAR(AngleX(*spine), 10.0f, 0.1f);

    animator.SetBool("Aim", true);
    Run(0.1f);
    EXPECT_TRUE(animator.GetCurrentAnimatorStateInfo(0).IsName("Aim"));
    EXPECT_NEAR(AngleX(*spine), 40.0f, 0.1f);

    animator.SetTrigger("Shoot");
    // One short frame is enough to take the transition, and 0.02 s is far from the shot's end at
    // 0.5 s, so the state is seen while it still plays.
    system->Animate(0.02f);
    EXPECT_TRUE(animator.GetCurrentAnimatorStateInfo(0).IsName("Shoot"));
    EXPECT_FALSE(animator.GetBool("Shoot")) << "a trigger is used up by the transition it fires";
    Run(0.6f);  // the shot (0.5 s, not looping) ends and hands back to Aim, once
    EXPECT_TRUE(animator.GetCurrentAnimatorStateInfo(0).IsName("Aim"));
    // Waiting longer than another shot shows that the trigger does not fire again. Had it stayed
    // set, Aim would have left for Shoot once more.
    Run(0.6f);
    EXPECT_TRUE(animator.GetCurrentAnimatorStateInfo(0).IsName("Aim"));

    animator.SetBool("Aim", false);
    Run(0.1f);
    EXPECT_TRUE(animator.GetCurrentAnimatorStateInfo(0).IsName("Idle"));
}

TEST_F(AnimatorTest, AnOverrideSetSwapsTheClipAndTheNextEntryPlaysIt) {
    auto base = Shooter();
    // The set brings only clips; states, transitions and parameters come from the wrapped
    // controller, so the bool "Aim" works as before.
    auto set = std::make_shared<AnimatorOverrideController>(base);
    Animator& animator = MakeAnimator(set);
    animator.SetBool("Aim", true);
    Run(0.1f);
    // One entry for each clip of the base machine: Idle, Aim and Shoot.
    ASSERT_EQ(set->OverridesCount(), 3u);

    std::vector<AnimatorOverrideController::Pair> pairs;
    set->GetOverrides(pairs);
    // The pairs are bound by reference so that the new clip lands in the list handed back to
    // ApplyOverrides; the other two pairs go back as they came.
    for (auto& [from, to] : pairs) {
        if (from->Name == "Shoot")
            to = ParseAnimationClip("BigShot", Pose("Root/Spine", -30, 0.5f), "test");
    }
    set->ApplyOverrides(pairs);
    EXPECT_TRUE(animator.GetCurrentAnimatorStateInfo(0).IsName("Aim"))
        << "a swap does not restart the machine";

    animator.SetTrigger("Shoot");
    Run(0.1f);
    ASSERT_TRUE(animator.GetCurrentAnimatorStateInfo(0).IsName("Shoot"));
    // The base clip would give 60 here. The state is still called Shoot although it plays BigShot,
    // because state names belong to the machine and not to the clip.
    EXPECT_NEAR(AngleX(*spine), -30.0f, 0.1f);

    // A wrapper over the same machine keeps the running state.
    animator.SetController(std::make_shared<AnimatorOverrideController>(set));
    // The new controller wraps the set, which wraps the base, so the machine underneath is the
    // same one and Shoot goes on.
    EXPECT_TRUE(animator.GetCurrentAnimatorStateInfo(0).IsName("Shoot"));
}

TEST_F(AnimatorTest, NormalisedTimeOfALoopCountsLoopsAndEventsFireOncePerLoop) {
    auto walk = Pose("Root/Leg", 5, 1.0f);
    // The event sits in the middle of a one-second loop, so it is due at 0.5, 1.5, 2.5 s and so
    // on.
    walk["events"] = {{{"time", 0.5}, {"function", "Step"}}};
    clips["Walk"] = ParseAnimationClip("Walk", walk, "test");
    auto controller = Build("[]", R"([{"name": "Base", "states": [{"name": "Walk", "clip": "Walk"}]}])");

    // A frame time and the number of frames to run, followed by the normalised time and the event
    // count expected at the end.
    struct Case {
        const char* name;
        float frame;
        int frames;
        float normalized;
        int steps;
    };
    // 26 frames of 0.1 s and 2 frames of 1.3 s both reach 2.6 s and pass the event at 0.5, 1.5 and
    // 2.5. In the second case the first frame covers 0 to 1.3 and holds one event, the next covers
    // 1.3 to 2.6 and holds two, so a single frame must be able to fire more than once. The last
    // case stops at 0.4, before the first event.
    for (const Case& c :
         {Case{"small frames", 0.1f, 26, 2.6f, 3}, Case{"a frame over a whole loop", 1.3f, 2, 2.6f, 3},
          Case{"a frame short of the event", 0.4f, 1, 0.4f, 0}}) {
        SCOPED_TRACE(c.name);
        // A new object for each case starts the clip at time zero with a fresh count. It needs its
        // own Root/Leg, since the walk's track binds to that path.
        GameObject& other = world.CreateGameObject(c.name);
        other.CreateChild("Root").CreateChild("Leg");
        auto& animator = other.AddComponent<Animator>();
        auto& receiver = other.AddComponent<Receiver>();
        animator.SetController(controller);
        for (int i = 0; i < c.frames; ++i) system->Animate(c.frame);
        const AnimatorStateInfo info = animator.GetCurrentAnimatorStateInfo(0);
        // The value is not wrapped to one loop: 2.6 means two finished loops and 0.6 of the third.
        EXPECT_NEAR(info.normalizedTime, c.normalized, 1e-4f);
        EXPECT_FLOAT_EQ(info.length, 1.0f);
        EXPECT_TRUE(info.loop);
        EXPECT_EQ(receiver.steps, c.steps);
        // The object stays in the world, so it is switched off to keep the Animate calls of the
        // next cases from driving it too.
        animator.SetEnabled(false);
    }
}

TEST_F(AnimatorTest, LayerWeightZeroChangesNothingAndOneOverridesTheMaskedBones) {
    // The clip turns both bones to 80 degrees with a single key each, so whatever keeps the leg at
    // rest must be the mask and not the clip.
    clips["Both"] = ParseAnimationClip("Both",
                                       {{"length", 1.0},
                                        {"tracks",
                                         {{{"bone", "Root/Spine"}, {"rotation", {{0, 80, 0, 0}}}},
                                          {{"bone", "Root/Leg"}, {"rotation", {{0, 80, 0, 0}}}}}}},
                                       "test");
    // Kick has no transition leading to it, so the base layer stays in Idle and the leg has no
    // other source of motion.
    auto controller = Build("[]", R"([
        {"name": "Base", "states": [{"name": "Idle", "clip": "Idle"}, {"name": "Kick", "clip": "Kick"}],
         "transitions": []},
        {"name": "Upper", "weight": 0, "mask": "Upper", "states": [{"name": "Both", "clip": "Both"}]}])");
    // The base layer plays Idle (spine 10) and nothing on the leg.
    Animator& animator = MakeAnimator(controller);
    Run(0.1f);
    EXPECT_NEAR(AngleX(*spine), 10.0f, 0.1f);
    EXPECT_NEAR(AngleX(*leg), 0.0f, 0.1f);

    animator.SetLayerWeight(1, 1.0f);
    Run(0.1f);
    EXPECT_NEAR(AngleX(*spine), 80.0f, 0.1f) << "the masked bone follows the layer";
    EXPECT_NEAR(AngleX(*leg), 0.0f, 0.1f) << "a bone outside the mask keeps the base layer's pose";

    animator.SetLayerWeight(1, 0.5f);
    Run(0.1f);
    // Half weight lands in the middle between the base and the layer: 10 + 0.5 * (80 - 10) = 45.
    EXPECT_NEAR(AngleX(*spine), 45.0f, 1.0f);
    EXPECT_FLOAT_EQ(animator.GetLayerWeight(1), 0.5f);
}

TEST_F(AnimatorTest, ACrossFadeBlendsOverItsDuration) {
    auto controller = Build(
        R"([{"name": "Aim", "type": "Bool"}])",
        R"([{"name": "Base", "states": [{"name": "Idle", "clip": "Idle"}, {"name": "Aim", "clip": "Aim"}],
                                 "transitions": [{"from": "Idle", "to": "Aim", "duration": 0.4,
                                                  "conditions": [{"parameter": "Aim", "mode": "If"}]}]}])");
    Animator& animator = MakeAnimator(controller);
    system->Animate(0.1f);
    animator.SetBool("Aim", true);
    system->Animate(0.1f);  // the transition starts
    EXPECT_TRUE(animator.IsInTransition(0));
    system->Animate(0.2f);
    // The frame that starts the fade does not count towards it: 0.2 of 0.4 is half, and 10 + 0.5 *
    // 30 = 25. Had the starting 0.1 been counted, the spine would already stand near 32.5.
    EXPECT_NEAR(AngleX(*spine), 25.0f, 1.0f) << "half way from 10 to 40";
    // This brings the fade to 0.5, past its duration of 0.4, so it must be over and leave the pure
    // Aim pose.
    system->Animate(0.3f);
    EXPECT_FALSE(animator.IsInTransition(0));
    EXPECT_NEAR(AngleX(*spine), 40.0f, 0.1f);
}

TEST_F(AnimatorTest, RootMotionMovesTheObjectByTheClipsTravel) {
    // Position keys are a time and then X, Y and Z: in one second the root bone goes from 0 to 1.5
    // along Z at a constant height of 0.1.
    clips["Walk"] = ParseAnimationClip(
        "Walk",
        {{"length", 1.0}, {"tracks", {{{"bone", "Root"}, {"position", {{0, 0, 0.1, 0}, {1, 0, 0.1, 1.5}}}}}}},
        "test");
    auto controller = Build("[]", R"([{"name": "Base", "states": [{"name": "Walk", "clip": "Walk"}]}])");
    // A quarter turn about Y maps the clip's +Z onto the world's +X, so travel applied without the
    // object's rotation would show up in p.z.
    character->GetTransform().SetEulerAngles({0, 90, 0});  // facing +X
    Animator& animator = MakeAnimator(controller);
    animator.SetApplyRootMotion(true);
    // Two loops, so the clip wraps in between. The jump from the last key back to the first must
    // not count as travel, or each wrap would take 1.5 m away again.
    Run(2.0f, 0.1f);
    const glm::vec3 p = character->GetTransform().Position();
    EXPECT_NEAR(p.x, 3.0f, 1e-3f) << "two loops of 1.5 m along the object's forward";
    EXPECT_NEAR(p.z, 0.0f, 1e-3f);
    EXPECT_NEAR(root->GetTransform().LocalPosition().z, 0.0f, 1e-4f) << "the travel left the bone";
    EXPECT_NEAR(root->GetTransform().LocalPosition().y, 0.1f, 1e-4f) << "the height stays in the pose";

    // A move handler takes the motion instead of the object.
    GameObject& enemy = world.CreateGameObject("Enemy");
    enemy.CreateChild("Root");
    auto& enemyAnimator = enemy.AddComponent<Animator>();
    auto& handler = enemy.AddComponent<MoveHandler>();
    // The enemy is not turned, so its travel runs along +Z, unlike the character's.
    enemyAnimator.SetController(controller);
    enemyAnimator.SetApplyRootMotion(true);
    Run(1.0f, 0.1f);
    EXPECT_NEAR(handler.moved.z, 1.5f, 1e-3f);
    // Compared exactly, because with a handler present nothing at all may be added to the
    // position.
    EXPECT_EQ(enemy.GetTransform().Position(), glm::vec3(0.0f));

    // Its handler gone, the object takes the motion again; a handler added later takes it over.
    world.Destroy(handler);
    // The removal takes effect in this step. The start position is read only after it, so that any
    // motion made during the step stays out of the measured second.
    world.Step(0.1f);
    const float start = enemy.GetTransform().Position().z;
    Run(1.0f, 0.1f);
    EXPECT_NEAR(enemy.GetTransform().Position().z - start, 1.5f, 1e-3f);
    // The character still faces +X, so the motion its new handler collects is on X.
    auto& late = character->AddComponent<MoveHandler>();
    const glm::vec3 before = character->GetTransform().Position();
    Run(1.0f, 0.1f);
    EXPECT_NEAR(late.moved.x, 1.5f, 1e-3f);
    EXPECT_EQ(character->GetTransform().Position(), before);
}

TEST_F(AnimatorTest, BadContentIsLoggedOnceAndTheRestPlays) {
    // Must exist before the clip is parsed and the controller built, since most of the expected
    // lines are logged during those two calls.
    LogCapture capture;
    auto bad = nlohmann::json::parse(R"({"length": 1, "tracks": [
        {"bone": "Root/Spine", "rotation": [[0, 20, 0, 0], [0.5, "x", 0, 0]]},
        {"bone": "Root/Tail", "rotation": [[0, 5, 0, 0]]}],
        "events": [{"time": 0.1, "function": "Roar"}, {"time": "soon"}]})");
    // JSON text has no way to write NaN, so this key is added to the parsed value. It becomes key
    // 2, after the good key 0 and the key with a string.
    bad["tracks"][0]["rotation"].push_back({0.7, std::nan(""), 0, 0});
    clips["Bad"] = ParseAnimationClip("Bad.AnimationClip", bad, "test");
    // One fault of each sort: a parameter of unknown type, a state whose clip is not found, a
    // state and a layer that are bare numbers, a transition to an unknown state, and a condition
    // given as a string instead of an object.
    auto controller = Build(
        R"([{"name": "Aim", "type": "Bool"}, {"name": "Odd", "type": "Colour"}])",
        R"([{"name": "Base", "states": [{"name": "Bad", "clip": "Bad"}, {"name": "Gone", "clip": "Nowhere"}, 7],
             "transitions": [{"from": "Bad", "to": "Missing", "exitTime": 0.5},
                             {"from": "Bad", "to": "Gone", "conditions": ["Aim"]}]},
            12])");
    EXPECT_TRUE(
        capture.ContainsPart("Bad.AnimationClip: track 0 (Root/Spine): rotation key 1 is not a number"));
    EXPECT_TRUE(capture.ContainsPart(
        "Bad.AnimationClip: track 0 (Root/Spine): rotation key 2 is not a finite number"));
    EXPECT_TRUE(capture.ContainsPart("Bad.AnimationClip (test): event 1 needs a time and a function name"));
    EXPECT_TRUE(capture.ContainsPart("parameter Odd needs a name and a type"));
    EXPECT_TRUE(capture.ContainsPart("state Gone: no clip Nowhere"));
    EXPECT_TRUE(capture.ContainsPart("transition Bad -> Missing names a state that does not exist"));
    // The double space belongs to the expected text: a bare string as condition gives the message
    // no parameter name to print.
    EXPECT_TRUE(capture.ContainsPart("transition Bad -> Gone: condition on  cannot be used"));
    EXPECT_TRUE(capture.ContainsPart("layer Base: a state has no name"));
    EXPECT_TRUE(capture.ContainsPart("Animator controller Test: layer 1 is not an object"));

    Animator& animator = MakeAnimator(controller);
    // The three frames cover 1.2 s of a one-second loop, so the event at 0.1 is passed twice, at
    // 0.1 and at 1.1, and the unknown parameter is set three times. Each complaint must still
    // appear once, as the counts below require.
    for (int i = 0; i < 3; ++i) {
        animator.SetFloat("Speed", 1.0f);
        system->Animate(0.4f);
    }
    EXPECT_NEAR(AngleX(*spine), 20.0f, 0.1f) << "the readable key still plays";
    EXPECT_EQ(capture.Count("Animator Character: controller Test has no parameter Speed"), 1u);
    EXPECT_EQ(capture.Count("Animator Character: clip Bad.AnimationClip: no bone at Root/Tail"), 1u);
    EXPECT_EQ(capture.Count("Animator Character: clip Bad.AnimationClip: no component has a method Roar"),
              1u);

    // Callers keep animators as handles: once destroyed there is nothing left to set.
    Handle<Animator> kept(&animator);
    world.Destroy(*character);
    // Destroy is carried out by the step, even one of zero seconds. From here on the animator
    // reference and the character pointer are dead, and only the handle may be asked.
    world.Step(0.0f);
    EXPECT_EQ(kept.Get(), nullptr);
    system->Animate(0.1f);
    EXPECT_EQ(system->AnimatorCount(), 0u);
}

// Files as the asset store reads them: a controller template that does not parse, one whose
// state names a clip template that does not parse, an animator pointing at each.
TEST(AnimationAssetsTest, UnreadableControllerAndClipFilesAreLoggedAndNothingBreaks) {
    // The process id keeps test runs that go on at the same time out of each other's folder.
    const auto root =
        std::filesystem::temp_directory_path() / ("tarnwell-anim-" + std::to_string(::getpid()));
    std::filesystem::create_directories(root / "Animators");
    std::ofstream(root / "Animators/Broken.Animator.prefab.json")
        << R"({"name": "Broken.Animator", "components": [)";
    std::ofstream(root / "Animators/Odd.Animator.prefab.json")
        << R"({"name": "Odd.Animator", "components": [{"type": "AnimatorController", "fields": {
              "parameters": [{"name": "Go", "type": "Bool"}],
              "layers": [{"name": "Base", "states": [{"name": "A", "clip": "Animators/Torn.AnimationClip"}]}]}}]})";
    std::ofstream(root / "Animators/Torn.AnimationClip.prefab.json") << "{ not json";
    {
        // The inner scope ends the world, and the store inside it, before the folder is removed.
        LogCapture capture;
        Log::SetEnabled(true);
        World world;
        // Registered before a template is read, because the store turns the type name
        // "AnimatorController" into a component through this registry.
        RegisterAnimationComponents(world.Registry());
        auto& assets = world.AddModule(std::make_unique<AssetStore>(root, world.Registry()));
        world.AddModule(std::make_unique<AnimationSystem>(&assets));
        world.CreateEmptyScene("Main");
        auto& broken = world.CreateGameObject("Broken").AddComponent<Animator>();
        broken.SetControllerPath("Animators/Broken.Animator");
        auto& odd = world.CreateGameObject("Odd").AddComponent<Animator>();
        odd.SetControllerPath("Animators/Odd.Animator");
        for (int i = 0; i < 3; ++i) world.Step(0.1f);
        EXPECT_EQ(broken.Controller(), nullptr);
        // A missing clip costs only the clip: the controller loads and its state A can be entered,
        // whereas the file that does not parse gives no controller at all.
        ASSERT_NE(odd.Controller(), nullptr);
        EXPECT_TRUE(odd.GetCurrentAnimatorStateInfo(0).IsName("A"));
        odd.SetBool("Go", true);
        EXPECT_TRUE(capture.ContainsPart("Animators/Broken.Animator"));
        EXPECT_TRUE(capture.ContainsPart("Animators/Torn.AnimationClip"));
        EXPECT_TRUE(capture.ContainsPart(
            "controller Odd.Animator: layer Base: state A: no clip Animators/Torn.AnimationClip"));
    }
    std::filesystem::remove_all(root);
}

}  // namespace
}  // namespace engine
