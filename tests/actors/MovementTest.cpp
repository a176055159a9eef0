// Player movement through the stick, the character controller and the animator; enemies that
// touch the player; the enemies' animation sync; random gestures.
#include "MovementWorld.h"
#include "actors/AnimationSyncer.h"
#include "actors/CommonGameObjectExtensions.h"
#include "core/assets/AnimationClipOverrides.h"
#include "core/assets/CommonGameObjectExtensions.h"
#include "core/config/ConfigurationError.h"
#include "core/events/payloads/UnitActorEventPayload.h"
#include "core/settings/AnimationGestureSettings.h"
#include "core/settings/DefaultActorAnimationSettings.h"
#include "engine/anim/AnimatorOverrideController.h"

#include <glm/gtc/quaternion.hpp>

#include <cmath>
#include <set>

namespace actors_test {
namespace {

using MovementTest = MovementWorld;

// One stick reading and what the character should show for it. The stick's x becomes travel along
// world x and its y becomes travel along world z.
struct StickCase {
    glm::vec3 stick;
    glm::vec3 heading;  // unit direction of travel, zero for none
    float yaw;          // where the character ends up facing
    // 1 when the stick points somewhere and 0 when it does not; it tells nothing of how far the
    // stick is pushed.
    float direction;    // the animator's "Direction"
    // In every case the larger of the two axes' magnitudes, not the vector's length: (-0.6, -0.6)
    // expects 0.6, where the length would be about 0.85.
    float animationSpeed;
    // False for an exactly zero stick only. The 1e-6 case still counts as moving although the
    // character neither travels nor turns.
    bool moving;
};

// Runs seven stick readings through both drivers in one shared world, so each character has to be
// gone before the next one is measured. Both drivers are held to the same expectations.
TEST_F(MovementTest, AnyDeflectionOfTheStickMovesAndTurnsThePlayerAtFullSpeedWithEitherDriver) {
    Floor();
    const StickCase cases[] = {
        {{0, 0, 0}, {0, 0, 0}, 0.0f, 0.0f, 0.0f, false},
        {{0.2f, 0, 0}, {1, 0, 0}, 90.0f, 1.0f, 0.2f, true},
        {{0, 1, 0}, {0, 0, 1}, 0.0f, 1.0f, 1.0f, true},
        {{-0.6f, -0.6f, 0}, {-0.70710678f, 0, -0.70710678f}, -135.0f, 1.0f, 0.6f, true},
        // A gentle push walks at full speed too; only the animation follows the deflection.
        {{0.05f, 0, 0}, {1, 0, 0}, 90.0f, 1.0f, 0.05f, true},
        {{0, -0.01f, 0}, {0, 0, -1}, 180.0f, 1.0f, 0.01f, true},
        // Too short to point anywhere, yet not exactly zero.
        {{1e-6f, 0, 0}, {0, 0, 0}, 0.0f, 0.0f, 1e-6f, true},
    };
    int n = 0;
    for (Driver driver : {Driver::Player, Driver::ThirdPerson}) {
        for (const StickCase& c : cases) {
            SCOPED_TRACE(n);
            // Each run gets its own spot on a grid 5 m apart: n = 0 stands at (-15, 0, -5), n = 6
            // at (15, 0, -5), and n = 7 starts the second row at (-15, 0, 0).
            auto& movable = Player({(n % 7) * 5.0f - 15.0f, 0, (n / 7) * 5.0f - 5.0f}, true,
                                   "Walker.PlayerUnitActor", driver);
            ++n;
            Steering(movable.Owner());
            Steps(5);  // settle on the floor
            stick->value = c.stick;
            // The start is taken after settling and with the stick already set, so the drop onto
            // the floor does not count as travel.
            const glm::vec3 start = movable.Owner().GetTransform().Position();
            Steps(50);
            const glm::vec3 travel = movable.Owner().GetTransform().Position() - start;
            // Height is left out because only travel across the floor is compared with the speed.
            const glm::vec3 flat(travel.x, 0, travel.z);
            // Fifty frames make up the one second behind the factor 1.0f, so a moving case covers
            // 4 m whatever the deflection. A zero heading turns the expected distance into 0.
            EXPECT_NEAR(glm::length(flat), glm::length(c.heading) * kPlayerSpeed * 1.0f, 0.05f);
            // The direction is checked only when there is one, since normalizing a zero vector
            // gives no usable result.
            if (glm::length(c.heading) > 0) {
                EXPECT_GT(glm::dot(glm::normalize(flat), c.heading), 0.999f);
            }
            // The difference is wrapped before it is compared, because Yaw comes from atan2 and
            // may report -180 where the case says 180: -180 - 180 = -360 wraps to 0.
            EXPECT_NEAR(std::remainder(Yaw(movable.Owner()) - c.yaw, 360.0f), 0.0f, 0.5f);
            auto* animator = movable.Owner().GetComponent<engine::Animator>();
            EXPECT_FLOAT_EQ(animator->GetFloat("Direction"), c.direction);
            EXPECT_FLOAT_EQ(animator->GetFloat("AnimationSpeed"), c.animationSpeed);
            EXPECT_EQ(movable.MoveDriver()->IsMoving(), c.moving);
            // All characters read the same stick. Were it left deflected, the next one would
            // already walk and turn during its five settling frames.
            stick->value = {};
            Steps(1);
            world.Destroy(movable.Owner());
        }
    }
}

// Checks turning frame by frame in two parts: an arc that crosses the seam at 180 degrees, where a
// plain subtraction of angles would pick the wrong side, and a right angle that must not
// overshoot.
TEST_F(MovementTest, TurningTakesTheShorterArcAndSettlesWithinAFewTenthsOfASecond) {
    Floor();
    auto& movable = Player();
    Steering(movable.Owner());
    movable.Owner().GetTransform().SetEulerAngles({0, 170, 0});
    stick->value = {-0.1f, -1.0f, 0};  // towards -174 degrees: 16 degrees through +-180
    std::vector<float> yaws;
    // Twenty frames are 0.4 s. Every yaw is kept, since the last one alone could not tell which
    // way round the character went.
    for (int i = 0; i < 20; ++i) {
        Steps(1);
        yaws.push_back(Yaw(movable.Owner()));
    }
    // On the short arc the yaw climbs from 170 to 180, flips to -180 and ends near -174, so its
    // absolute value does not fall below 170. The long way would pass through 0.
    for (float yaw : yaws) EXPECT_GT(std::abs(yaw), 169.0f) << "never the long way round through 0";
    // atan2(-0.1, -1) is about -174.29 degrees, the heading the stick asks for.
    EXPECT_NEAR(yaws.back(), -174.29f, 0.5f);

    // A right angle: most of the way after 0.1 s, done after 0.4 s, never past it.
    movable.Owner().GetTransform().SetEulerAngles({0, 0, 0});
    stick->value = {1, 0, 0};
    Steps(5);
    // The two bounds together show a gradual turn: well under way after five frames, yet not
    // snapped to the target.
    EXPECT_GT(Yaw(movable.Owner()), 45.0f);
    EXPECT_LT(Yaw(movable.Owner()), 89.0f);
    // These fifteen frames complete the 0.4 s. The limit is tested on each of them, as an
    // overshoot that swings back would be gone by the end; the small margin is for float rounding.
    for (int i = 0; i < 15; ++i) {
        Steps(1);
        EXPECT_LE(Yaw(movable.Owner()), 90.0f + 1e-3f);
    }
    EXPECT_NEAR(Yaw(movable.Owner()), 90.0f, 0.5f);
}

// Three ways to stand still under a pushed stick or a direct move: CanMove switched off, no
// animator, and no driver. The first two characters share the stick, so the frozen one's walk
// before the freeze shows that the input does arrive.
TEST_F(MovementTest, AFrozenOrUnanimatedCharacterDoesNotMove) {
    Floor();
    auto& frozen = Player({0, 0, 0});
    auto& still = Player({5, 0, 0}, /*withAnimator=*/false);
    Steering(frozen.Owner());
    Steering(still.Owner());
    Steps(5);
    stick->value = {1, 0, 0};
    Steps(10);
    // Taken while the character is walking, and IsMoving is checked next, so the standstill below
    // can come only from SetCanMove.
    const glm::vec3 frozenAt = frozen.Owner().GetTransform().Position();
    EXPECT_TRUE(frozen.MoveDriver()->IsMoving());
    frozen.SetCanMove(false);
    Steps(10);
    EXPECT_NEAR(glm::distance(frozen.Owner().GetTransform().Position(), frozenAt), 0.0f, 1e-3f);
    EXPECT_FALSE(frozen.MoveDriver()->IsMoving()) << "the driver got the zero vector";
    // The animator is told as well: without this the legs would go on running on the spot.
    EXPECT_FLOAT_EQ(frozen.Owner().GetComponent<engine::Animator>()->GetFloat("Direction"), 0.0f);

    EXPECT_NEAR(still.Owner().GetTransform().Position().x, 5.0f, 1e-3f);
    EXPECT_NEAR(Yaw(still.Owner()), 0.0f, 1e-3f) << "no animator: no turning either";
    EXPECT_FALSE(still.MoveDriver()->IsMoving());

    // Without a driver a move is ignored.
    auto& bare = Object("Bare", {9, 0, 0}).AddComponent<actors::Movable>();
    // Init was not called on this Movable, so it has no driver to pass the vector to. The call
    // must return quietly and leave the position exactly as it was.
    bare.Move({1, 0, 0});
    EXPECT_EQ(bare.Owner().GetTransform().Position(), glm::vec3(9, 0, 0));
}

// The controller's object has no parent with a Movable. Three frames must give three log entries,
// so the controller neither throws nor falls silent after its first failure.
TEST_F(MovementTest, ControllersWithoutAMovableLogEveryFrame) {
    auto& lonely = Object("SimpleMove.playerController", {0, 0, 0});
    lonely.AddComponent<actors::PlayerSimpleMoveController>(stick);
    Steps(3);
    EXPECT_EQ(log.Count("Movable not found"), 3u);
}

// The object's name selects its configuration, and the one for "Lame.PlayerUnitActor" holds a
// TurnSpeed but no Speed. The driver reads the speed in its constructor, so the error comes up at
// creation and not at the first move.
TEST_F(MovementTest, APlayerWithoutSpeedCannotGetADriver) {
    auto& o = Object("Lame.PlayerUnitActor", {0, 0, 0});
    auto& controller = o.AddComponent<engine::CharacterController>();
    EXPECT_THROW(actors::PlayerMoveDriver(&controller, *configs->GetConfigFor(&o), configs, clips),
                 core::ConfigurationError);
    EXPECT_TRUE(log.Contains("Failed to return configuration for: Speed"));
}

// The stick stays at zero throughout, so it is the moves with a zero vector that put the clip
// overrides in place and later restore them.
TEST_F(MovementTest, MovementClipOverridesStayInPlaceWithoutRebuildingTheSet) {
    Floor();
    auto& movable = Player();
    Steering(movable.Owner());
    Steps(2);
    auto* animator = movable.Owner().GetComponent<engine::Animator>();
    // Player sets a plain AnimatorController; the cast succeeds only if the moves have replaced it
    // with an override set. The pointer is kept for the identity check at the end.
    auto set = std::dynamic_pointer_cast<const engine::AnimatorOverrideController>(animator->Controller());
    ASSERT_NE(set, nullptr);
    // Gives the name of the clip that stands in for the named base clip. A pair with a null clip
    // means that the base clip itself plays, and a name the set does not know gives an empty
    // string.
    auto playing = [&](const char* name) {
        core::AnimationClipOverrides overrides(set->OverridesCount());
        set->GetOverrides(overrides.Pairs());
        for (const auto& [base, clip] : overrides.Pairs())
            if (base->Name == name)
                return clip != nullptr ? clip->Name : base->Name;
        return std::string();
    };
    EXPECT_EQ(playing("Run"), "RifleRun");
    // The movement settings replace "Run" alone, so the other clips have to come through
    // unchanged.
    EXPECT_EQ(playing("Idle"), "Idle");

    // Something else put the base clip back: the next move restores the override, on the same set.
    core::CommonGameObjectExtensions::ChangeAnimationClip(movable.Owner(), "Run", nullptr);
    EXPECT_EQ(playing("Run"), "Run");
    Steps(1);
    EXPECT_EQ(playing("Run"), "RifleRun");
    // Compares pointers: a new set with equal contents would fail here.
    EXPECT_EQ(animator->Controller(), set) << "the override set is made once";
}

// Follows CanMove on three Movables while the player walks into two trigger spheres and out again.
// The enemy and the ally are built alike and differ in name, layer and half a metre of position.
TEST_F(MovementTest, AnEnemyTouchingThePlayerStopsUntilTheContactEnds) {
    Floor();
    auto& player = Player({0, 0, 0});
    Steering(player.Owner());
    auto addToucher = [&](const char* name, core::Layers layer, glm::vec3 at) -> actors::Movable& {
        auto& o = Object(name, at);
        o.SetLayer(static_cast<int>(layer));
        auto& trigger = o.AddComponent<engine::SphereCollider>();
        trigger.SetRadius(1.0f);
        // The sphere is lifted to the middle of the player's body. Being a trigger, it reports
        // contact without blocking the walk.
        trigger.SetCenter({0, 1, 0});
        trigger.SetIsTrigger(true);
        // Kinematic, so gravity and pushes leave the object where the distances below expect it.
        o.AddComponent<engine::Rigidbody>().SetIsKinematic(true);
        return o.AddComponent<actors::Movable>();
    };
    auto& enemy = addToucher("Trooper.Enemy", core::Layers::Enemy, {3, 0, 0});
    auto& ally = addToucher("Ally.unitActor", core::Layers::Damageable, {3, 0, 0.5f});
    Steps(3);
    EXPECT_TRUE(enemy.CanMove());
    stick->value = {1, 0, 0};  // walk into both
    // Thirty frames are 0.6 s, or 2.4 m at 4 m/s. The player then stands 0.6 m from the enemy's
    // centre line and about 0.78 m from the ally's, inside both 1 m spheres.
    Steps(30);
    EXPECT_FALSE(enemy.CanMove());
    EXPECT_TRUE(ally.CanMove()) << "only enemies freeze";
    EXPECT_TRUE(player.CanMove()) << "the player's own movable ignores these contacts";
    stick->value = {-1, 0, 0};  // and back out
    // Twice as long as the way in: 4.8 m back from 2.4 puts the player near x = -2.4, well clear
    // of both spheres.
    Steps(60);
    EXPECT_TRUE(enemy.CanMove());
}

// ----- enemies: turning towards the agent's way and root motion -----

class AnimationSyncerTest : public MovementWorld {
protected:
    /// An enemy on a falling body whose "Walk" clip travels 1.5 m per second forward.
    actors::AnimationSyncer& Walker(glm::vec3 at) {
        auto& o = Object("Trooper.Enemy", at);
        // The clip's track names its bone "Root", so a child of that name has to exist for the
        // track to move anything.
        o.CreateChild("Root");
        o.AddComponent<engine::SphereCollider>().SetRadius(0.3f);
        // Left dynamic, unlike the touchers above, because the root motion test needs a body that
        // falls and has a velocity.
        o.AddComponent<engine::Rigidbody>();
        auto walk = engine::ParseAnimationClip(
            "Walk",
            {{"length", 1.0}, {"tracks", {{{"bone", "Root"}, {"position", {{0, 0, 0, 0}, {1, 0, 0, 1.5}}}}}}},
            "test");
        auto controller = std::make_shared<engine::AnimatorController>("Walker");
        engine::AnimatorLayer layer;
        layer.name = "Base";
        engine::AnimatorState state;
        state.name = "Walk";
        state.clip = walk;
        layer.states.push_back(state);
        controller->AddLayer(std::move(layer));
        controller->CollectClips();
        auto& animator = o.AddComponent<engine::Animator>();
        animator.SetController(controller);
        animator.SetApplyRootMotion(true);
        return o.AddComponent<actors::AnimationSyncer>();
    }
};

// The first argument is the way to turn to. The second call passes a zero there with the same
// second argument, and the yaw stays at 27.
TEST_F(AnimationSyncerTest, EachMoveTurnsThirtyPercentOfTheWayAndSetsTheSpeed) {
    auto& syncer = Walker({0, 50, 0});
    EXPECT_FLOAT_EQ(syncer.Speed, 1.0f);
    syncer.Move({10, 0, 0}, {100, 0, 0}, 2.5f);
    EXPECT_FLOAT_EQ(syncer.Speed, 2.5f);
    EXPECT_NEAR(Yaw(syncer.Owner()), 27.0f, 0.01f) << "30 % of 90 degrees";
    syncer.Move({0, 0, 0}, {100, 0, 0}, 0.5f);
    EXPECT_FLOAT_EQ(syncer.Speed, 0.5f) << "a zero move still sets the speed";
    EXPECT_NEAR(Yaw(syncer.Owner()), 27.0f, 0.01f) << "and leaves the rotation";
}

// The syncer must write only the horizontal part of the velocity; overwriting the vertical part
// would leave the walker hanging in the air at height 50, where there is no floor.
TEST_F(AnimationSyncerTest, RootMotionDrivesTheBodyAndKeepsItsVerticalSpeed) {
    auto& syncer = Walker({0, 50, 0});
    syncer.Speed = 2.0f;
    Steps(25);
    auto* body = syncer.Owner().GetComponent<engine::Rigidbody>();
    const glm::vec3 v = body->Velocity();
    EXPECT_NEAR(v.z, 3.0f, 0.05f) << "1.5 m/s of clip times Speed 2";
    EXPECT_NEAR(v.x, 0.0f, 1e-3f);
    EXPECT_LT(v.y, -3.0f) << "the body keeps falling";

    // A frame with no time passing leaves the body as it is.
    const glm::vec3 before = body->Velocity();
    syncer.OnAnimatorMove();  // outside a frame the clock's delta is the last frame's
    // Time scale 0 gives a step whose delta is zero, and a speed worked out as distance over time
    // has no value there. The exact comparisons below would catch even a small change.
    world.GetClock().SetTimeScale(0.0f);
    world.Step(0.02f);
    EXPECT_EQ(body->Velocity().x, before.x);
    EXPECT_EQ(body->Velocity().z, before.z);
}

// ----- gestures -----

class GestureTest : public MovementWorld {
protected:
    // Gives "Brute.Enemy" alone the gesture settings, with one clip for TakingDamage, two for
    // Raging and an empty list for Happy. The default setting "Gesture" names the placeholder clip
    // that a chosen gesture replaces.
    void SetUp() override {
        MovementWorld::SetUp();
        core::AnimationGestureSettings gestures;
        core::AnimationSetting flinch;
        flinch.AnimationName = "Flinch";
        core::AnimationSetting taunt;
        taunt.AnimationName = "Taunt";
        gestures.AnimationOverride = {{"TakingDamage", {flinch}}, {"Raging", {taunt, flinch}}, {"Happy", {}}};
        core::DefaultActorAnimationSettings defaults;
        defaults.Gesture = "Gesture";
        auto brute = std::make_shared<TestConfig>("Brute.Enemy");
        brute->Set(core::Config::AnimationGestureSettings, gestures)
            .Set(core::Config::DefaultActorAnimationSettings, defaults);
        catalogue.push_back(brute);
        // The new configuration reaches `configs` only through this rebuild, so it has to follow
        // the push.
        Reconfigure();
        clips->byName["Flinch"] = Clip("Flinch");
        clips->byName["Taunt"] = Clip("Taunt");
        bus->StartListening(
            core::EventType::UnitActorGestured,
            core::EventListener::FromClosure([this](const core::EventPayloadPtr& p) {
                gestured.push_back(std::dynamic_pointer_cast<const core::UnitActorEventPayload>(p));
            }));
    }
    // The name decides which configuration the character gets; "Trooper.Enemy" makes one without
    // gesture settings.
    engine::GameObject& Brute(const char* name = "Brute.Enemy") {
        auto& o = Object(name, {0, 0, 0});
        o.AddComponent<engine::Animator>().SetController(Locomotion());
        return o;
    }
    // Looks up the placeholder among the controller's base clips and resolves it through any
    // override. "Gesture" therefore means that nothing was swapped, and an empty string that the
    // controller has no such clip.
    std::string GestureClip(engine::GameObject& o) {
        const auto& controller = *o.GetComponent<engine::Animator>()->Controller();
        for (const auto& clip : controller.Definition().Clips())
            if (clip->Name == "Gesture")
                return controller.Resolve(clip)->Name;
        return {};
    }
    void Gesture(engine::GameObject& o, core::BehaviouralState state, bool withEvents) {
        actors::CommonGameObjectExtensions::MakeRandomGesture(o, state, *clips, *configs, *bus, withEvents,
                                                              random);
    }
    std::vector<std::shared_ptr<const core::UnitActorEventPayload>> gestured;
    // A fixed seed, so the choices repeat from run to run.
    std::mt19937 random{7};
};

TEST_F(GestureTest, AGestureSwapsTheClipFiresTheTriggerAndAnnouncesTheChoice) {
    auto& brute = Brute();
    // TakingDamage lists one gesture, so the outcome is certain whatever the generator gives.
    Gesture(brute, core::BehaviouralState::TakingDamage, true);
    auto* animator = brute.GetComponent<engine::Animator>();
    EXPECT_EQ(GestureClip(brute), "Flinch");
    EXPECT_FLOAT_EQ(animator->GetFloat("Direction"), 1.0f);
    ASSERT_EQ(gestured.size(), 1u);
    EXPECT_EQ(gestured[0]->UnitActor.Get(), &brute);
    EXPECT_EQ(gestured[0]->Config->PrefabName(), "Brute.Enemy");
    EXPECT_EQ(gestured[0]->AnimationSetting->AnimationName, "Flinch");
    Steps(1);
    // Locomotion adds a "Gesture" trigger but no transitions, so the test accepts either state
    // after the frame.
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Idle") ||
                animator->GetCurrentAnimatorStateInfo(0).IsName("Gesture"));

    // Both entries of a two-gesture state come up; no event without asking.
    std::set<std::string> seen;
    // With even odds, 64 draws miss one of the two clips about once in 2^63 runs, so the check
    // does not hang on the exact sequence of the generator.
    for (int i = 0; i < 64; ++i) {
        Gesture(brute, core::BehaviouralState::Raging, false);
        seen.insert(GestureClip(brute));
    }
    EXPECT_EQ(seen, (std::set<std::string>{"Flinch", "Taunt"}));
    EXPECT_EQ(gestured.size(), 1u);
}

TEST_F(GestureTest, StatesWithoutGesturesAndCharactersWithoutSettingsDoNothing) {
    auto& brute = Brute();
    // Two different ways to have no gesture: Alert has no entry in the settings, Happy has an
    // empty one. Choosing from the empty list must not be attempted.
    for (auto state : {core::BehaviouralState::Alert, core::BehaviouralState::Happy}) {
        Gesture(brute, state, true);
        EXPECT_EQ(GestureClip(brute), "Gesture");
    }
    auto& trooper = Brute("Trooper.Enemy");
    Gesture(trooper, core::BehaviouralState::TakingDamage, true);
    EXPECT_EQ(GestureClip(trooper), "Gesture");
    EXPECT_TRUE(gestured.empty());

    // A clip the repository lacks: the trigger still fires over the placeholder's clip.
    clips->byName.erase("Flinch");
    // GetAnimationClip now returns null for "Flinch". The gesture is still chosen and announced,
    // as the count of one below shows, but the placeholder is not replaced.
    Gesture(brute, core::BehaviouralState::TakingDamage, true);
    EXPECT_EQ(GestureClip(brute), "Gesture");
    EXPECT_FLOAT_EQ(brute.GetComponent<engine::Animator>()->GetFloat("Direction"), 1.0f);
    EXPECT_EQ(gestured.size(), 1u);
}

}  // namespace
}  // namespace actors_test
