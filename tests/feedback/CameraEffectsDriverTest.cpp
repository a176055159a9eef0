// The level camera's shakes and conversation view, in the fight arena's "Level" scene: the
// packaged level camera driven by its own rig, and for conversations a state-driven camera whose
// animator switches to its interaction view a second after it is told to.

#include "EffectsWorld.h"

#include "core/contracts/actors/IDamageable.h"
#include "core/contracts/feedback/ICameraEffectsDriver.h"
#include "core/prefabs/Layers.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/cameras/CameraBrain.h"
#include "engine/cameras/StateDrivenCamera.h"
#include "engine/cameras/VirtualCamera.h"
#include "engine/render/Camera.h"
#include "engine/scene/World.h"
#include "feedback/CameraEffectsDriver.h"
#include "feedback/CameraRig.h"
#include "feedback/HapticProxyBehaviour.h"

#include <gmock/gmock.h>

#include <nlohmann/json.hpp>

namespace tarnwell::feedback {
namespace {

using core::EventType;
using tarnwell_testing::EffectsWorld;

// Holds a fight arena whose main camera has its rig bound to the player. Tests raise events on the
// arena's bus and read the outcome from the noise gains of the follow view, the driver's counters
// and the log.
class CameraEffectsDriverTest : public ::testing::Test {
protected:
    CameraEffectsDriverTest() {
        camera = engine::Camera::Main(fight.arena.world);
        camera->Owner().GetComponent<CameraRig>()->Init(*fight.arena.Player(), *camera);
        // The level camera's live view is its play view, whose noise the shakes turn up.
        noise = camera->Owner().FindChild("FollowCamera")->GetComponent<engine::VirtualCamera>();
        // Stands as the initiator in hit payloads; a null in its place is the hit that nobody
        // raised.
        raiser = &fight.arena.Player()->AddComponent<HapticProxyBehaviour>();
        fight.arena.Bus().StartListening(
            EventType::CloseDialog,
            core::EventListener::FromClosure([this](const core::EventPayloadPtr&) { ++closed; }));
        fight.arena.Step();
    }

    // The cast to a reference throws if the scope binds another implementation, so a wrong binding
    // fails at once instead of giving a null driver.
    [[nodiscard]] CameraEffectsDriver& Driver() const {
        return dynamic_cast<CameraEffectsDriver&>(*fight.arena.Scope().Resolve<core::ICameraEffectsDriver>());
    }
    /// The amplitude gain once the frame of the event has run (the tween takes its first step in
    /// the next one).
    float AmplitudeAfter(EventType kind, core::EventPayloadPtr payload) {
        fight.arena.Seconds(1.2f);  // every earlier shake has died away
        // Cleared by hand so that a result of 0 means the event set nothing, and a result above 0
        // can come from this event alone.
        noise->amplitudeGain = 0.0f;
        fight.Raise(kind, std::move(payload));
        fight.arena.Step();
        return noise->amplitudeGain;
    }

    // Declared before fight so that it is already capturing while the arena is built.
    engine::LogCapture log;
    EffectsWorld fight;
    engine::Camera* camera = nullptr;
    engine::VirtualCamera* noise = nullptr;
    engine::Component* raiser = nullptr;
    int closed = 0;
};

// Until the level is loaded the driver has its own sizes of 0.5 and 3; the LevelLoaded event makes
// it read 1 and 5 from the camera's settings.
TEST_F(CameraEffectsDriverTest, TheLevelCameraSetsTheShakeSizes) {
    EXPECT_EQ(Driver().SmallIntensity(), 0.5f);
    EXPECT_EQ(Driver().LargeIntensity(), 3.0f);
    fight.Raise(EventType::LevelLoaded, nullptr);
    EXPECT_TRUE(
        log.Contains("Camera Effects Driver: Camera config found, using camera settings for effects."));
    EXPECT_EQ(Driver().SmallIntensity(), 1.0f);
    EXPECT_EQ(Driver().LargeIntensity(), 5.0f);
    EXPECT_EQ(Driver().ShakeDuration(), 1.0f);
    EXPECT_EQ(Driver().ShakeMinDuration(), 0.1f);
}

TEST_F(CameraEffectsDriverTest, ShotsBlowsAndHitsOnThePlayerShakeTheCameraByTheirRules) {
    // Without this the shakes would have the driver's default sizes, not the 1 and 5 expected in
    // the table.
    fight.Raise(EventType::LevelLoaded, nullptr);
    engine::GameObject& pistol = fight.arena.Make("Pistol.weapon", {0.0f, 1.0f, 4.0f});
    engine::GameObject& sword = fight.arena.Make("Sword.weapon", {1.0f, 1.0f, 4.0f});
    // An enemy's body for the hit: a character would draw the player's fire, and shakes with it.
    engine::GameObject& droid = fight.arena.world.CreateGameObject("Enemy");
    droid.SetLayer(static_cast<int>(core::Layers::Enemy));
    engine::GameObject* player = fight.arena.Player();
    const auto hit = [&](engine::GameObject& struck, bool initiated) {
        return EffectsWorld::Hit(&struck, &pistol, nullptr, fight.Config("RifleShell.ammo"), glm::vec3(0),
                                 10.0f, initiated ? raiser : nullptr);
    };
    // An amplitude of 1 is the small shake, 5 the large one and 0 none. Payloads are functions, so
    // one is built just before its event is raised. A shot without a payload still shakes the
    // camera, while one known to come from a melee weapon does not.
    const struct {
        const char* what;
        EventType kind;
        std::function<core::EventPayloadPtr()> payload;
        float amplitude;
    } cases[] = {
        {"a ranged shot", EventType::WeaponFired,
         [&] { return EffectsWorld::General(&pistol, fight.Config("Pistol.weapon")); }, 1.0f},
        {"a shot of another kind", EventType::WeaponFired, [] { return nullptr; }, 1.0f},
        {"a melee weapon's shot", EventType::WeaponFired,
         [&] { return EffectsWorld::General(&sword, fight.Config("Sword.weapon")); }, 0.0f},
        {"a heavy blow", EventType::BigMeleeGesture, [] { return nullptr; }, 5.0f},
        {"a hit on the player", EventType::ObjectHit, [&] { return hit(*player, true); }, 5.0f},
        {"a hit on the player nobody raised", EventType::ObjectHit, [&] { return hit(*player, false); },
         0.0f},
        {"a hit on an enemy", EventType::ObjectHit, [&] { return hit(droid, true); }, 0.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(AmplitudeAfter(c.kind, c.payload()), c.amplitude);
        // The helper resets the amplitude but not the frequency, which keeps the value of the last
        // shake. After the ranged shot it is still 1 when the melee case runs, so it is checked
        // just where a shake is expected.
        if (c.amplitude > 0.0f) {
            EXPECT_EQ(noise->frequencyGain, c.amplitude);
        }
    }
    EXPECT_TRUE(log.Contains("Camera Effects Driver: Shaking camera..."));

    // A shot's shake dies away within its 0.1 s; the frequency gain stays where it was set.
    fight.arena.Seconds(1.2f);
    fight.Raise(EventType::WeaponFired, nullptr);
    fight.Raise(EventType::WeaponFired, nullptr);
    // Read before the step, because the queue is worked off when the frame runs.
    EXPECT_EQ(Driver().QueuedCount(), 2u) << "two shots, two shakes";
    fight.arena.Step();
    // Gains are set and not added up: two small shakes in one frame give 1, not 2.
    EXPECT_EQ(noise->amplitudeGain, 1.0f) << "the later shake sets the gains again";
    fight.arena.Seconds(0.2f);
    EXPECT_EQ(noise->amplitudeGain, 0.0f);
    EXPECT_EQ(noise->frequencyGain, 1.0f);

    // With a noise amplitude of 0 the driver treats the view as having no noise to turn up: it
    // logs that and leaves the gain at 0.
    noise->noiseAmplitude = 0.0f;  // a camera without noise
    EXPECT_EQ(AmplitudeAfter(EventType::BigMeleeGesture, nullptr), 0.0f);
    EXPECT_TRUE(log.Contains("Camera Effects Driver: Could not locate Channel Perlin."));
}

TEST_F(CameraEffectsDriverTest, AConversationWaitsForTheInteractionViewThenAimsItAtTheSpeaker) {
    // The conversation camera: its animator leaves "Follow" for "Talk" a second after
    // "IsInteracting", and "Talk" makes the child "InteractionCamera" live.
    camera->Owner().SetTag("Untagged");
    engine::GameObject& rig = fight.arena.world.CreateGameObject("ConversationCamera");
    // The tag has just been taken from the level camera, so the main camera the driver finds is
    // this rig.
    rig.SetTag("MainCamera");
    rig.AddComponent<engine::Camera>();
    auto& brain = rig.AddComponent<engine::CameraBrain>();
    brain.updateMethod = engine::CameraUpdateMethod::LateUpdate;
    auto& animator = rig.AddComponent<engine::Animator>();
    // The exit time keeps the animator in "Follow" for a while after the parameter turns true,
    // which opens the waiting period this test looks into. The way back has no exit time. Both
    // lookups return null because the states name no clips.
    animator.SetController(engine::AnimatorController::FromJson(
        "ConversationCamera", nlohmann::json::parse(R"([{"name": "IsInteracting", "type": "Bool"}])"),
        nlohmann::json::parse(R"([{"name": "Base", "states": [{"name": "Follow"}, {"name": "Talk"}],
            "transitions": [{"from": "Follow", "to": "Talk", "exitTime": 1.0,
                             "conditions": [{"parameter": "IsInteracting", "mode": "If"}]},
                            {"from": "Talk", "to": "Follow",
                             "conditions": [{"parameter": "IsInteracting", "mode": "IfNot"}]}]}])"),
        [](std::string_view) { return nullptr; }, [](std::string_view) { return nullptr; }));
    auto& states = rig.AddComponent<engine::StateDrivenCamera>();
    // A high priority makes the brain choose the state-driven camera itself over the plain views
    // below it; the assertion after the first step confirms that.
    states.priority = 100;
    // "Follow" has no entry, and while it plays the live child is "FollowCamera", as the log line
    // checked below shows.
    states.instructions = {{"Talk", "InteractionCamera"}};
    rig.CreateChild("FollowCamera").AddComponent<engine::VirtualCamera>();
    auto& talk = rig.CreateChild("InteractionCamera").AddComponent<engine::VirtualCamera>();
    engine::GameObject& speaker = fight.arena.Make("Droid.unitActor", {2.0f, 0.0f, 6.0f});
    fight.arena.Step();
    ASSERT_EQ(brain.ActiveVirtualCamera(), &states);

    fight.Raise(EventType::InteractionStarted, EffectsWorld::General(&speaker, nullptr));
    // The event is handled as it is raised, so the log and the animator parameter can be checked
    // without a step.
    EXPECT_TRUE(log.Contains("Interaction started"));
    EXPECT_TRUE(animator.GetBool("IsInteracting"));
    // Half a second is before the switch at one second, so the look-at effect is still waiting as
    // one retry.
    fight.arena.Seconds(0.5f);
    EXPECT_EQ(talk.LookAt(), nullptr) << "still on the follow view";
    EXPECT_EQ(Driver().RetryCount(), 1u);
    EXPECT_EQ(log.Count("CameraLookAtEffect: Camera Name is: FollowCamera"), 1u) << "said once, tried often";
    // Now 1.5 s after the event: the interaction view is live, the retry has succeeded and is gone
    // from the count.
    fight.arena.Seconds(1.0f);
    // The aim is the target point that the speaker's IDamageable gives.
    EXPECT_EQ(talk.LookAt(), speaker.GetComponent<core::IDamageable>()->GetTargetTransform());
    EXPECT_EQ(Driver().RetryCount(), 0u);

    // Called on the driver directly, not through the bus. The parameter drops and the dialog is
    // told to close within the call.
    Driver().OnInteractionEnded(nullptr);
    EXPECT_FALSE(animator.GetBool("IsInteracting"));
    EXPECT_EQ(closed, 1) << "closed whether or not a dialog is open";
}

TEST_F(CameraEffectsDriverTest, ThePackagedLevelCameraTurnsToTheSpeakerAndBack) {
    auto* states = camera->Owner().GetComponent<engine::StateDrivenCamera>();
    auto* animator = camera->Owner().GetComponent<engine::Animator>();
    ASSERT_NE(states, nullptr);
    ASSERT_NE(animator, nullptr);
    auto* talk = camera->Owner().FindChild("InteractionCamera")->GetComponent<engine::VirtualCamera>();
    engine::GameObject& speaker = fight.arena.Make("Droid.unitActor", {2.0f, 0.0f, 6.0f});
    // Gives the camera time to settle, since the distance measured next is the yardstick for both
    // later checks.
    fight.arena.Seconds(1.0f);
    const auto distance = [&] {
        return glm::distance(camera->GetTransform().Position(),
                             fight.arena.Player()->GetTransform().Position());
    };
    EXPECT_EQ(states->LiveChild()->Name(), "FollowCamera");
    const float playView = distance();

    fight.Raise(EventType::InteractionStarted, EffectsWorld::General(&speaker, nullptr));
    // Long enough for the animator to leave its follow state and for the camera to move most of
    // the way in.
    fight.arena.Seconds(1.5f);
    EXPECT_EQ(states->LiveChild()->Name(), "InteractionCamera");
    EXPECT_EQ(talk->LookAt(), speaker.GetComponent<core::IDamageable>()->GetTargetTransform());
    EXPECT_EQ(Driver().RetryCount(), 0u);
    EXPECT_LT(distance(), playView / 2.0f) << "over the player's shoulder";
    const glm::vec3 towards = glm::normalize(talk->LookAt()->Position() - camera->GetTransform().Position());
    // A dot product above 0.99 allows about 8 degrees between the view direction and the speaker.
    EXPECT_GT(glm::dot(camera->GetTransform().Forward(), towards), 0.99f) << "facing the speaker";

    Driver().OnInteractionEnded(nullptr);
    fight.arena.Seconds(1.5f);
    EXPECT_EQ(states->LiveChild()->Name(), "FollowCamera");
    // The return need not be exact: with a play view of 10 units, anything from 9 to 11 passes.
    EXPECT_NEAR(distance(), playView, playView * 0.1f);
}

// Each exit event gets a world of its own, because a driver that has seen one no longer reacts and
// could not be used for the next.
TEST_F(CameraEffectsDriverTest, AfterAnyExitEventTheCameraIsLeftAlone) {
    for (EventType exit : {EventType::LevelQuitting, EventType::PlayerDeath, EventType::LevelFailed,
                           EventType::LevelComplete}) {
        SCOPED_TRACE(static_cast<int>(exit));
        EffectsWorld ended;
        auto& driver =
            dynamic_cast<CameraEffectsDriver&>(*ended.arena.Scope().Resolve<core::ICameraEffectsDriver>());
        int closes = 0;
        ended.arena.Bus().StartListening(
            EventType::CloseDialog,
            core::EventListener::FromClosure([&](const core::EventPayloadPtr&) { ++closes; }));
        auto* initiator = &ended.arena.Player()->AddComponent<HapticProxyBehaviour>();
        ended.Raise(exit, nullptr);
        // A repeated exit must do no harm, as more than one of these events can arrive for the
        // same level.
        ended.Raise(exit, nullptr);
        ended.Raise(EventType::LevelLoaded, nullptr);
        ended.Raise(EventType::WeaponFired, nullptr);
        ended.Raise(EventType::BigMeleeGesture, nullptr);
        ended.Raise(EventType::ObjectHit, EffectsWorld::Hit(ended.arena.Player(), nullptr, nullptr, nullptr,
                                                            glm::vec3(0), 5.0f, initiator));
        ended.Raise(EventType::InteractionStarted, EffectsWorld::General(ended.arena.Player(), nullptr));
        ended.Raise(EventType::InteractionEnded, nullptr);
        ended.Raise(EventType::InteractionConcluded, nullptr);
        // No frame has run since the events, so a shake queued by any of them would still be
        // counted here.
        EXPECT_EQ(driver.QueuedCount(), 0u);
        EXPECT_EQ(driver.SmallIntensity(), 0.5f) << "the level's camera settings were not read";
        EXPECT_EQ(closes, 0);
    }
}

}  // namespace
}  // namespace tarnwell::feedback
