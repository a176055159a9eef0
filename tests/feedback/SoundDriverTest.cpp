// The sound driver as the application scope binds it, answering events raised on the real bus
// with clips of the packaged assets, mixed on a loopback device.

#include "SoundWorld.h"

#include "core/contracts/actors/IDamageable.h"
#include "core/events/payloads/CollisionEventPayload.h"
#include "core/events/payloads/GameObjectEventPayload.h"
#include "core/events/payloads/InventoryItemEventPayload.h"
#include "core/events/payloads/UiElementEventPayload.h"
#include "core/events/payloads/UnitActorEventPayload.h"
#include "core/levels/Level.h"
#include "core/settings/AnimationGestureSettings.h"
#include "core/settings/CollectableSettings.h"
#include "core/settings/DamagableSettings.h"
#include "core/settings/MovementSettings.h"
#include "core/settings/ProjectileSettings.h"
#include "core/settings/UIElementOverrideSettings.h"
#include "core/settings/WeaponSettings.h"
#include "engine/log/Log.h"
#include "feedback/DontDestroy.h"
#include "inventory/items/InventoryItem.h"
#include "tests/support/TestWorld.h"
#include "ui/UiElementBase.h"

#include <gmock/gmock.h>

#include <functional>

namespace tarnwell::feedback {
namespace {

using core::Config;
using core::EventType;
using tarnwell_testing::TestConfig;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::UnorderedElementsAre;

// Raises events, or calls the driver directly for music, and checks what can then be heard: which
// clips, where, in what order and at what pitch. A test names clips in a configuration, puts that
// configuration in a payload, raises the event and steps the world until the background load is
// done and the sound plays. Short sounds are found as sound objects by name, while music is looked
// up through the driver. Frames matter throughout: nothing loads, starts, pauses or ends for the
// checks until the world is stepped.
constexpr const char* kHurt = "bullet_impact_body_flesh_08.AudioClip";
constexpr const char* kStrike = "SwordImpact.AudioClip";
constexpr const char* kFire = "etfx_shoot_laser.AudioClip";
constexpr const char* kSwing = "swoosh.AudioClip";
constexpr const char* kCoin = "collectcoin.AudioClip";
constexpr const char* kStep = "footstep_concrete_run_15.AudioClip";
constexpr const char* kReload = "PistolReload.AudioClip";
constexpr const char* kBreak = "rock_smashable_hit_impact_01.AudioClip";

// Turns a clip name into the name its sound object bears, which is what the tests compare:
// "swoosh.AudioClip" is heard as "SoundClip:swoosh.AudioClip". Music objects bear the plain clip
// name instead.
std::string Object(const std::string& clip) {
    return "SoundClip:" + clip;
}

// A target that can be hurt, for the impact rule; nothing of it is called.
class Target final : public engine::Component, public core::IDamageable {
public:
    void TakeExplosiveForce(float, const glm::vec3&, float) override {}
    bool TakeDamage(float) override { return false; }
    void RestoreHealth(float) override {}
    [[nodiscard]] bool IsDead() const override { return false; }
    [[nodiscard]] const engine::Guid& Id() const override { return id_; }
    [[nodiscard]] glm::vec3 GetTargetPosition() override { return {}; }
    [[nodiscard]] engine::Transform* GetTargetTransform() override { return nullptr; }
    void RestoreShield(float) override {}
    [[nodiscard]] bool IsActiveTarget() const override { return true; }
    void SetIsActiveTarget(bool) override {}
    [[nodiscard]] float Shield() const override { return 0; }
    [[nodiscard]] float Health() const override { return 1; }
    void InitialiseHealth(float, float) override {}

private:
    // Id returns a reference, so the value has to live as long as the component.
    engine::Guid id_{};
};

// Holds a new world and driver for each test, with two objects at different places, so the
// position of a sound tells which of them it came from. The helpers build the payloads, and
// HeardAfter runs one case from silence to its list of sounds.
class SoundDriverTest : public ::testing::Test {
protected:
    // Some tests assert that a message is absent from the log, which proves something only while
    // logging is on.
    SoundDriverTest() { engine::Log::SetEnabled(true); }

    tarnwell_testing::SoundWorld sound;
    // Place creates the object in `sound.world`, so both references must stay declared after
    // `sound`.
    engine::GameObject& struck = Place("Struck", {2, 0, 0});
    engine::GameObject& hitter = Place("Hitter", {-3, 0, 1});

    engine::GameObject& Place(const std::string& name, glm::vec3 at) {
        auto& o = sound.world.CreateGameObject(name);
        o.GetTransform().SetPosition(at);
        return o;
    }
    // Fields that `fill` leaves alone keep their defaults, so a weapon can lack a sound: one that
    // is given just a FireSound stays silent on a melee gesture.
    static core::WeaponSettings Weapon(std::function<void(core::WeaponSettings&)> fill) {
        core::WeaponSettings w;
        fill(w);
        return w;
    }
    // The raiser handle is empty, yet the shots in these tests are expected to sound; the haptics
    // tests expect no vibration in that case.
    core::EventPayloadPtr General(engine::GameObject* object, const core::IPrefabConfiguration* config) {
        return std::make_shared<core::GameObjectEventPayload>(object, config, std::any(),
                                                              engine::Handle<engine::Component>(), nullptr);
    }
    // The parameters pair each object with its own configuration, but the payload takes both
    // objects first and then the hitting configuration before the hit one. Keep that crossing when
    // changing either side. Both vectors are zero, so a sound found at (2, 0, 0) got its place
    // from an object and not from them.
    core::EventPayloadPtr Collision(engine::GameObject* objectHit,
                                    const core::IPrefabConfiguration* hitConfig,
                                    engine::GameObject* objectHitting,
                                    const core::IPrefabConfiguration* hittingConfig) {
        return std::make_shared<core::CollisionEventPayload>(objectHit, objectHitting, glm::vec3(0),
                                                             glm::vec3(0), hittingConfig, hitConfig, nullptr,
                                                             nullptr, 0.0f);
    }
    core::EventPayloadPtr Click(const std::string& verb, core::IUiElement* element,
                                const core::IPrefabConfiguration* config) {
        return std::make_shared<core::UiElementEventPayload>(verb, element, nullptr, config);
    }
    // The item's name is set apart from its configuration, so a test can pair an empty name with a
    // configuration that does have a sound.
    core::EventPayloadPtr Added(const std::string& item, const core::IPrefabConfiguration* config) {
        auto made = std::make_shared<inventory::InventoryItem>(config);
        made->SetPrefabName(item);
        return std::make_shared<core::InventoryItemEventPayload>(nullptr, made, &hitter, config);
    }

public:
    /// The sounds the events gave: names and places of what plays once loads and a tick are done.
    struct Heard {
        std::string name;
        glm::vec3 at;
        // Compares the name and the exact coordinates, with no tolerance, so a sound played
        // slightly off its object does not match.
        bool operator==(const Heard&) const = default;
    };

protected:
    // Hush comes first, so a sound still playing from the case before is not counted again. The
    // pitch that SoundWorld records is dropped here; the test about pitch calls HeardOver itself.
    std::vector<Heard> HeardAfter(const std::function<void()>& raise) {
        sound.Hush();
        raise();
        std::vector<Heard> heard;
        // The load completes on a later frame and the tick after it plays the sound.
        for (const auto& h : sound.HeardOver(5)) heard.push_back({h.name, h.at});
        return heard;
    }
};

// GoogleTest finds this function through the type's namespace and uses it in failure messages, for
// example "SoundClip:swoosh.AudioClip at (-3, 0, 1)". Heard is public in the fixture so that this
// free function can name it.
void PrintTo(const SoundDriverTest::Heard& h, std::ostream* os) {
    *os << h.name << " at (" << h.at.x << ", " << h.at.y << ", " << h.at.z << ")";
}

TEST_F(SoundDriverTest, EachEventPlaysTheClipItsConfigurationNamesWhereTheEventHappened) {
    TestConfig crate("Crate.damageable");
    core::DamagableSettings damage;
    damage.TakeDamageAudio = kHurt;
    damage.DestroyedAudio = kBreak;
    crate.Set(Config::DamagableSettings, damage);
    TestConfig sword("Sword.weapon");
    // Four sounds are named but none for the big gesture, so the BigMeleeGesture row expects
    // silence from a weapon that otherwise sounds.
    sword.Set(Config::WeaponSettings, Weapon([](auto& w) {
                  w.StrikeSound = kStrike;
                  w.MeleeSound = kSwing;
                  w.ReloadSound = kReload;
                  w.FireSound = kFire;
              }));
    TestConfig quiet("Quiet.weapon");
    quiet.Set(Config::WeaponSettings, Weapon([](auto& w) { w.FireSound = kFire; }));
    TestConfig bullet("Bullet.projectile");
    core::ProjectileSettings projectile;
    projectile.StrikeSound = kStrike;
    bullet.Set(Config::ProjectileSettings, projectile);
    TestConfig walker("Walker.unitactor");
    core::MovementSettings moves;
    // Both footstep rows for this walker expect the "Default" clip, although a "Sand" entry stands
    // beside it.
    moves.FootstepTerrainSoundOverrides = {{"Default", kStep}, {"Sand", kCoin}};
    walker.Set(Config::MovementSettings, moves);
    TestConfig sandWalker("Sand.unitactor");
    core::MovementSettings sandOnly;
    // With no "Default" entry the step is silent; the sand clip must not stand in for it.
    sandOnly.FootstepTerrainSoundOverrides = {{"Sand", kCoin}};
    sandWalker.Set(Config::MovementSettings, sandOnly);
    TestConfig coin("Coin.money");
    core::CollectableSettings collect;
    collect.CollectSoundEffect = kCoin;
    coin.Set(Config::CollectableSettings, collect);
    TestConfig gesturer("Gesturer.unitactor");
    // Default settings are enough here. Having them at all is what lets a gesture sound, while the
    // clip itself comes from the payload's animation setting.
    gesturer.Set(Config::AnimationGestureSettings, core::AnimationGestureSettings{});
    TestConfig bare("Bare");
    // The payloads keep a pointer to this setting, so it has to outlive the raises below.
    core::AnimationSetting wave;
    wave.SoundEffect = kSwing;
    // The same wave and actor go into each payload, so the two gesture rows differ by
    // configuration alone: `gesturer` has gesture settings and `bare` has none.
    const auto gesture = [&](const core::IPrefabConfiguration* config) {
        auto payload = std::make_shared<core::UnitActorEventPayload>();
        payload->UnitActor = &hitter;
        payload->Config = config;
        payload->AnimationSetting = &wave;
        return payload;
    };
    const glm::vec3 atStruck{2, 0, 0};
    const glm::vec3 atHitter{-3, 0, 1};
    // Sounds of events raised without a payload have no object to take a place from and are
    // expected at the origin.
    const glm::vec3 nowhere{0, 0, 0};

    // Each payload is a function, so it is built when its row runs. In the scenery row the two
    // objects trade roles: `hitter` is hit and `struck` does the hitting, so the projectile's
    // strike sound is expected at (2, 0, 0).
    const struct {
        const char* what;
        EventType kind;
        std::function<core::EventPayloadPtr()> payload;
        std::vector<Heard> heard;
    } cases[] = {
        {"a hit by a weapon: both sounds",
         EventType::ObjectHit,
         [&] { return Collision(&struck, &crate, &hitter, &sword); },
         {{Object(kHurt), atStruck}, {Object(kStrike), atHitter}}},
        {"a hit by something without weapon settings",
         EventType::ObjectHit,
         [&] { return Collision(&struck, &crate, &hitter, &bare); },
         {{Object(kHurt), atStruck}}},
        {"an impact on scenery",
         EventType::ProjectileImpact,
         [&] { return Collision(&hitter, nullptr, &struck, &bullet); },
         {{Object(kStrike), atStruck}}},
        {"a shot",
         EventType::WeaponFired,
         [&] { return General(&hitter, &sword); },
         {{Object(kFire), atHitter}}},
        {"a melee gesture",
         EventType::MeleeGesture,
         [&] { return General(&hitter, &sword); },
         {{Object(kSwing), atHitter}}},
        {"a big gesture without its sound",
         EventType::BigMeleeGesture,
         [&] { return General(&hitter, &sword); },
         {}},
        {"a melee gesture of a weapon without it",
         EventType::MeleeGesture,
         [&] { return General(&hitter, &quiet); },
         {}},
        {"scenery destroyed",
         EventType::ObjectDestroyed,
         [&] { return General(&struck, &crate); },
         {{Object(kBreak), atStruck}}},
        {"a character removed",
         EventType::UnitActorDeath,
         [&] { return General(&struck, &crate); },
         {{Object(kBreak), atStruck}}},
        {"a gesture of a character with gestures",
         EventType::UnitActorGestured,
         [&] { return gesture(&gesturer); },
         {{Object(kSwing), atHitter}}},
        {"a gesture of a character without",
         EventType::UnitActorGestured,
         [&] { return gesture(&bare); },
         {}},
        {"a left footstep",
         EventType::OnLeftFootDown,
         [&] { return General(&hitter, &walker); },
         {{Object(kStep), atHitter}}},
        {"a right footstep",
         EventType::OnRightFootDown,
         [&] { return General(&hitter, &walker); },
         {{Object(kStep), atHitter}}},
        {"a footstep without a default entry",
         EventType::OnLeftFootDown,
         [&] { return General(&hitter, &sandWalker); },
         {}},
        {"a pick-up",
         EventType::ItemCollected,
         [&] { return General(&struck, &coin); },
         {{Object(kCoin), atStruck}}},
        {"a reload",
         EventType::WeaponReloading,
         [&] { return General(&hitter, &sword); },
         {{Object(kReload), atHitter}}},
        {"a reload of something that is no weapon",
         EventType::WeaponReloading,
         [&] { return General(&hitter, &bare); },
         {}},
        {"a locked button",
         EventType::UiButtonClickAttempted,
         [] { return nullptr; },
         {{Object("LockClip.AudioClip"), nowhere}}},
        {"a failed operation",
         EventType::OperationFailed,
         [] { return nullptr; },
         {{Object("OperationFailedClip.AudioClip"), nowhere}}},
        {"a heads-up display change",
         EventType::InGameUIChange,
         [] { return nullptr; },
         {{Object("UIUpdate.AudioClip"), nowhere}}},
        {"a payload of another kind",
         EventType::WeaponFired,
         [&] { return Click("Fire", nullptr, &sword); },
         {}},
        {"no payload", EventType::ObjectHit, [] { return nullptr; }, {}},
    };
    // Starts capturing before the first row, so the check after the loop covers the lookups of the
    // whole table.
    engine::LogCapture log;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A weapon hit gives two sounds, and their order is not fixed here. Their number is: a
        // missing or an extra sound fails the row.
        EXPECT_THAT(HeardAfter([&] { sound.Raise(c.kind, c.payload()); }),
                    ::testing::UnorderedElementsAreArray(c.heard));
    }
    // Configurations are asked before they are read: a template without a sound is no error.
    EXPECT_FALSE(log.ContainsPart("Failed to return configuration"));
}

TEST_F(SoundDriverTest, SoundsOfOneFrameReachTheQueueInTheOrderTheirLoadsComplete) {
    TestConfig coin("Coin.money");
    core::CollectableSettings collect;
    collect.CollectSoundEffect = kCoin;
    coin.Set(Config::CollectableSettings, collect);
    TestConfig gun("Gun.weapon");
    gun.Set(Config::WeaponSettings, Weapon([](auto& w) { w.FireSound = kFire; }));
    // The three raises happen with no frame between them, so all three loads begin in the same
    // frame. They come from different events and places, which leaves the order of the requests to
    // decide the result.
    const auto heard = HeardAfter([&] {
        sound.Raise(EventType::ItemCollected, General(&struck, &coin));
        sound.Raise(EventType::WeaponFired, General(&hitter, &gun));
        sound.Raise(EventType::OperationFailed);
    });
    std::vector<std::string> names;
    for (const auto& h : heard) names.push_back(h.name);
    // Loads of one frame complete in the order they were asked for.
    EXPECT_THAT(names, ElementsAre(Object(kCoin), Object(kFire), Object("OperationFailedClip.AudioClip")));
}

// Shots and footsteps ask for the same few clips many times a second: a clip not read yet loads
// in the background and is heard a few frames later (every request of it, even those of one
// frame); one already read is queued at the event itself and heard on the next frame, without a
// load.
TEST_F(SoundDriverTest, AClipNotReadYetLoadsFirstAndOneAlreadyReadIsQueuedAtTheEvent) {
    TestConfig gun("Gun.weapon");
    gun.Set(Config::WeaponSettings, Weapon([](auto& w) { w.FireSound = kFire; }));
    sound.Hush();
    // Counted after Hush has run its frame, so the comparison below shows what the shots added and
    // not what was already running.
    const std::size_t idle = sound.world.Tasks().Count();
    sound.Raise(EventType::WeaponFired, General(&hitter, &gun));
    sound.Raise(EventType::WeaponFired, General(&struck, &gun));
    // Neither shot may be queued yet, since the clip they share is still loading. No frame is
    // stepped between the raises and this check; one step could let the load move on.
    EXPECT_EQ(sound.driver->QueuedCount(), 0u);
    EXPECT_GT(sound.world.Tasks().Count(), idle) << "the loads run as tasks";
    // HeardAfter would raise the events itself, so the frames are run by hand here. The clip is
    // one, but both requests must be heard, each at its own object.
    std::vector<Heard> both;
    for (const auto& h : sound.HeardOver(5)) both.push_back({h.name, h.at});
    EXPECT_THAT(both, UnorderedElementsAre(Heard{Object(kFire), hitter.GetTransform().Position()},
                                           Heard{Object(kFire), struck.GetTransform().Position()}));

    // Ends the sound objects but not what has been read: the next shot finds its clip ready.
    sound.Hush();
    // A new baseline, because the number of tasks may have changed since the first one was taken.
    const std::size_t settled = sound.world.Tasks().Count();
    sound.Raise(EventType::WeaponFired, General(&struck, &gun));
    // Checked before any frame runs, so the sound must have been queued inside the raise.
    EXPECT_EQ(sound.driver->QueuedCount(), 1u);
    EXPECT_EQ(sound.world.Tasks().Count(), settled) << "no load for a clip already read";
    // One frame is enough to empty the queue and start the sound, where a clip that must load
    // first needs more.
    sound.Frames(1);
    EXPECT_EQ(sound.driver->QueuedCount(), 0u);
    EXPECT_THAT(sound.PlayingNames(), ElementsAre(Object(kFire)));
}

TEST_F(SoundDriverTest, AProjectileStrikingSomethingDamageableLeavesTheSoundToTheHit) {
    // Makes the struck object damageable. The table above plays the same strike sound for an
    // impact on an object without this component.
    struck.AddComponent<Target>();
    TestConfig bullet("Bullet.projectile");
    core::ProjectileSettings projectile;
    projectile.StrikeSound = kStrike;
    bullet.Set(Config::ProjectileSettings, projectile);
    EXPECT_THAT(HeardAfter([&] {
                    // ObjectHit is not raised as well, so the result has to be silence and not the
                    // sound of the hit.
                    sound.Raise(EventType::ProjectileImpact, Collision(&struck, nullptr, &hitter, &bullet));
                }),
                IsEmpty());
}

TEST_F(SoundDriverTest, ButtonClicksPlayTheVerbsOverrideOrTheDefaultUnlessTheElementIsSilenced) {
    TestConfig button("MainButton.UIElement");
    core::UIElementOverrideSettings overrides;
    // "Money" names a clip that exists, and "Broken" one that cannot be found, so the table can
    // tell a missing entry from a missing clip.
    overrides.DisplayTextSoundOverrides = {{"Money", kCoin}, {"Broken", "NoSuchClip.AudioClip"}};
    button.Set(Config::UIElementOverrideConfig, overrides);
    // The element's own flag silences it, even though the verb has an override; the last row
    // checks that.
    auto& silenced = sound.world.CreateGameObject("Silent").AddComponent<ui::MainButton>();
    silenced.SetSoundEnabled(false);
    auto& plain = sound.world.CreateGameObject("Plain").AddComponent<ui::MainButton>();
    const std::string fallback = Object("DefaultUIInteractionClip.AudioClip");
    const struct {
        const char* verb;
        core::IUiElement* element;
        const core::IPrefabConfiguration* config;
        std::vector<std::string> heard;
    } cases[] = {
        {"Money", &plain, &button, {Object(kCoin)}},
        {"Play", &plain, &button, {fallback}},    // no entry for the verb
        {"Broken", &plain, &button, {fallback}},  // its clip cannot be found
        {"Money", &plain, nullptr, {fallback}},   // no configuration
        {"Money", &silenced, &button, {}},        // told not to sound
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.verb);
        sound.Hush();
        sound.Raise(EventType::UiButtonClicked, Click(c.verb, c.element, c.config));
        // The whole list is compared, so in the "Broken" row the default must play once and the
        // missing clip must add nothing.
        EXPECT_EQ(sound.NamesHeardOver(6), c.heard);
    }
}

TEST_F(SoundDriverTest, ItemsAddedOrWieldedInTheMainMenuAreSilentElsewhereTheySound) {
    TestConfig axe("Axe.weapon");
    // The two sounds sit under separate keys: one for being added, the other for being wielded.
    axe.Set(Config::AudioName, std::string(kSwing));
    axe.Set(Config::WieldAudioClipName, std::string(kStrike));
    TestConfig mute("Mute.weapon");
    for (const char* scene : {"MainMenu", "Level"}) {
        SCOPED_TRACE(scene);
        // Changes the scene named in the scene context, not the scene open in the world, so it is
        // the context's name that decides about silence. "Level" comes last and stays current for
        // the checks after the loop, where silence must therefore come from the item.
        sound.EnterScene(scene);
        const bool heard = std::string(scene) != "MainMenu";
        // Counts sounds instead of naming them: one outside the main menu, none inside it.
        EXPECT_EQ(HeardAfter([&] {
                      sound.Raise(EventType::OnAddedInventoryItem, Added("Axe.weapon", &axe));
                  }).size(),
                  heard ? 1u : 0u);
        EXPECT_EQ(HeardAfter([&] {
                      sound.Raise(EventType::InventoryItemWielded, Added("Axe.weapon", &axe));
                  }).size(),
                  heard ? 1u : 0u);
    }
    // An item without a name, or without a sound, is silent.
    EXPECT_THAT(HeardAfter([&] { sound.Raise(EventType::OnAddedInventoryItem, Added("", &axe)); }),
                IsEmpty());
    // This item has a name but its configuration holds no sound, the reverse of the case before.
    EXPECT_THAT(
        HeardAfter([&] { sound.Raise(EventType::OnAddedInventoryItem, Added("Mute.weapon", &mute)); }),
        IsEmpty());
}

TEST_F(SoundDriverTest, ASoundRepeatedWithinOneSecondPlaysAtAnotherPitchThenANewWindowBegins) {
    TestConfig gun("Gun.weapon");
    gun.Set(Config::WeaponSettings, Weapon([](auto& w) { w.FireSound = kFire; }));
    // With a time scale of 1 and steps of 0.02 seconds, 50 frames make one second, which the frame
    // counts below rely on.
    sound.world.GetClock().SetTimeScale(1.0f);
    // Runs five frames itself and reads each pitch as the sound starts, so those frames count
    // towards the time that passes.
    const auto pitches = [&] {
        std::vector<float> p;
        for (const auto& h : sound.HeardOver(5)) p.push_back(h.pitch);
        return p;
    };
    // 60 steps of 0.02 seconds make 1.2 seconds.
    sound.Frames(60);  // past the window that began when the driver was made
    sound.Raise(EventType::WeaponFired, General(&hitter, &gun));
    sound.Raise(EventType::WeaponFired, General(&hitter, &gun));
    std::vector<float> both = pitches();
    ASSERT_EQ(both.size(), 2u);
    // The first sound of a window keeps its own pitch. The repeat is lowered to somewhere from 0.8
    // up to, but not including, 1.0, so a range is checked and not a value.
    EXPECT_EQ(both[0], 1.0f);
    EXPECT_GE(both[1], 0.8f);
    EXPECT_LT(both[1], 1.0f);
    sound.Hush();
    // Together with the five frames of `pitches` and the one of Hush, 56 frames or 1.12 seconds
    // have passed since the two shots, so the next one opens a new window.
    sound.Frames(50);  // a second after the window began
    sound.Raise(EventType::WeaponFired, General(&hitter, &gun));
    EXPECT_THAT(pitches(), ElementsAre(1.0f));
}

TEST_F(SoundDriverTest, TwoStartsOfOneMusicMakeOnePlayingObjectThatLastsAcrossSceneLoads) {
    engine::LogCapture log;
    // Both starts come before any frame, so neither finds the other registered and each goes on to
    // make its own object.
    sound.driver->PlayAudioClip("ThemeTune.AudioClip", false);
    sound.driver->PlayAudioClip("ThemeTune.AudioClip", false);
    sound.Frames(4);
    sound.driver->PlayAudioClip("ThemeTune.AudioClip", true);  // registered: nothing
    sound.Frames(4);
    // Music objects are found by the plain clip name. Two are expected after three calls, which
    // shows that the third one made nothing.
    std::vector<engine::AudioSource*> sources;
    for (auto* s : sound.world.FindObjectsOfType<engine::AudioSource>()) {
        if (s->Owner().Name() == "ThemeTune.AudioClip")
            sources.push_back(s);
    }
    ASSERT_EQ(sources.size(), 2u);  // the loser of the race stays, silent, in its scene
    engine::GameObject* music = sound.driver->MusicObject("ThemeTune.AudioClip");
    ASSERT_NE(music, nullptr);
    auto* source = music->GetComponent<engine::AudioSource>();
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_TRUE(source->Loop());
    EXPECT_EQ(source->Volume(), SoundDriver::kMusicVolume);
    EXPECT_EQ(source->SpatialBlend(), 0.0f);
    // Streamed music holds no decoded samples in the clip, so an empty buffer is right here and no
    // sign of a failed load.
    EXPECT_TRUE(source->Clip()->IsStreamed());
    EXPECT_TRUE(source->Clip()->Samples().empty());
    // Two objects exist, but just one may be heard, or the theme would play over itself.
    EXPECT_EQ(std::count_if(sources.begin(), sources.end(), [](auto* s) { return s->IsPlaying(); }), 1);

    // The losing object belongs to the scene that is left here, so `sources` must not be read
    // after this load. `music` and `source` may be, because the registered object lasts.
    sound.LoadScene("Menu");
    ASSERT_EQ(sound.driver->MusicObject("ThemeTune.AudioClip"), music);
    EXPECT_TRUE(source->IsPlaying());
    // The screens' leftover filter looks at the active scene's roots: the theme is not among them.
    for (auto* root : sound.world.ActiveScene()->RootObjects()) EXPECT_NE(root, music);
    // The frame after the stop lets it take effect before the name is looked up again.
    sound.driver->StopAudioClip("ThemeTune.AudioClip");
    sound.Frames(1);
    EXPECT_EQ(sound.driver->MusicObject("ThemeTune.AudioClip"), nullptr);
    EXPECT_FALSE(log.ContainsPart("Could not find"));
}

TEST_F(SoundDriverTest, PauseAndResumeInOneFrameLeaveTheMusicPlayingAndEachAloneHolds) {
    sound.driver->PlayAudioClip("LevelLoopA.AudioClip", true);
    // The music is registered once its load is done, so these frames must run before MusicObject
    // is dereferenced.
    sound.Frames(4);
    auto* source = sound.driver->MusicObject("LevelLoopA.AudioClip")->GetComponent<engine::AudioSource>();
    ASSERT_TRUE(source->IsPlaying());
    // Both events arrive before a frame runs, so the resume must cancel the pause and not be lost
    // behind it.
    sound.Raise(EventType::DisplayedAudioContent);
    sound.Raise(EventType::ClosedAudioContent);
    sound.Frames(1);
    EXPECT_TRUE(source->IsPlaying());
    sound.Raise(EventType::DisplayedAudioContent);
    // LastRms measures the last frame's mix alone, so frames have to run before the silence can
    // show in it.
    sound.Frames(2);
    EXPECT_TRUE(source->IsPaused());
    // The mix is checked as well as the state: a source that says it is paused must also be
    // unheard, and one that resumes must be heard again.
    EXPECT_LT(sound.LastRms(), 1e-3);
    sound.Raise(EventType::ClosedAudioContent);
    sound.Frames(4);
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_GT(sound.LastRms(), 0.01);
}

TEST_F(SoundDriverTest, ALevelPlaysItsMusicEndsItWithAStingerAndPlaysItAgainWhenEnteredAgain) {
    // The grids are empty, as the music list is all this test needs from a level.
    auto level = std::make_shared<core::Level>(core::TextGrid(), core::TextGrid(), core::TextGrid(),
                                               core::TextGrid(), std::nullopt, core::TextGrid(), "", "");
    level->SetMusic({"LevelLoopA.AudioClip"});
    // LoadScene in SoundWorld does not set a new context, so the level put here serves all the
    // entries below.
    sound.sceneManager->SceneContext()->SetCurrentLevel(level);
    // Opens the scene, announces the level and waits for its music. Returns the object of the clip
    // the driver last chose, or null if no music is registered under that name.
    const auto enter = [&] {
        sound.LoadScene("Arena");
        sound.Raise(EventType::LevelLoaded);
        sound.Frames(4);
        return sound.driver->MusicObject(sound.driver->PlayingClip());
    };
    // Leaving through the game menu first: the next entry must play the music again.
    for (EventType ending : {EventType::LevelQuitting, EventType::LevelComplete, EventType::PlayerDeath,
                             EventType::LevelFailed}) {
        SCOPED_TRACE(static_cast<int>(ending));
        engine::GameObject* music = enter();
        ASSERT_NE(music, nullptr);
        EXPECT_THAT(level->Music(), ::testing::Contains(sound.driver->PlayingClip()));
        EXPECT_TRUE(music->GetComponent<engine::AudioSource>()->IsPlaying());
        sound.Raise(ending);
        const std::vector<std::string> heard = sound.NamesHeardOver(5);
        if (ending == EventType::LevelQuitting) {
            // Leaving through the game menu stops nothing; the level's scene ends its music.
            EXPECT_NE(sound.driver->MusicObject(sound.driver->PlayingClip()), nullptr);
        } else {
            // Completing the level gives the winning stinger; death and failure share the losing
            // one. The exact list also shows that the stinger sounds once and alone.
            EXPECT_EQ(sound.driver->MusicObject(sound.driver->PlayingClip()), nullptr);
            EXPECT_THAT(heard, ElementsAre(ending == EventType::LevelComplete ? "SoundClip:Win.AudioClip"
                                                                              : "SoundClip:Lose.AudioClip"));
        }
        // Loading the next scene ends even the music that quitting left playing, unlike the theme
        // tune in the test above. Were it still registered, the next entry could pass without
        // starting anything.
        sound.LoadScene("Menu");
        EXPECT_EQ(sound.driver->MusicObject(sound.driver->PlayingClip()), nullptr);
    }
    // One of the level's clips is chosen.
    level->SetMusic({"LevelLoopA.AudioClip", "LevelLoopB.AudioClip"});
    // Either clip is a valid choice, so the test asks for membership in the list and not for a
    // certain name.
    ASSERT_NE(enter(), nullptr);
    EXPECT_THAT(level->Music(), ::testing::Contains(sound.driver->PlayingClip()));
    sound.LoadScene("Menu");
    // A level without music starts none and keeps the last choice.
    level->SetMusic({});
    // The music under this name ended with the load of "Menu". When `enter` looks the name up
    // again, null shows that the level without music did not start the old clip afresh.
    const std::string last = sound.driver->PlayingClip();
    EXPECT_EQ(enter(), nullptr);
    EXPECT_EQ(sound.driver->PlayingClip(), last);
}

TEST_F(SoundDriverTest, LastingMusicYieldsToASceneThatBringsItsOwnThemeAndFreesItsName) {
    // The tagged objects stand in for a scene's own theme and must exist before the music starts.
    // The same call without them, two tests earlier in kind, gives music that plays and lasts.
    for (int i = 0; i < 2; ++i)
        sound.world.CreateGameObject("Theme").SetTag(std::string(DontDestroy::kThemeTuneTag));
    sound.driver->PlayAudioClip("ThemeTune.AudioClip", false);
    sound.Frames(4);
    EXPECT_EQ(sound.driver->MusicObject("ThemeTune.AudioClip"), nullptr);
    // Looks at all sources and not at one name, so a leftover object would be accepted as long as
    // it is silent.
    for (auto* s : sound.world.FindObjectsOfType<engine::AudioSource>()) EXPECT_FALSE(s->IsPlaying());
}

TEST_F(SoundDriverTest, EveryFixedClipNameIsAPackagedClip) {
    engine::LogCapture log;
    // The tests above expect these names to be heard without a configuration naming them, so each
    // must be found among the packaged assets.
    for (const char* name :
         {"DefaultUIInteractionClip.AudioClip", "LockClip.AudioClip", "OperationFailedClip.AudioClip",
          "UIUpdate.AudioClip", "Win.AudioClip", "Lose.AudioClip"}) {
        SCOPED_TRACE(name);
        auto request =
            sound.world.AppScope().Resolve<core::IAddressedAudioClipRepository>()->GetSoundClip(name);
        // The request completes while frames run, so its result is read only after IsDone has been
        // confirmed.
        sound.Frames(2);
        ASSERT_TRUE(request.IsDone());
        EXPECT_TRUE(request.Result());
    }
    EXPECT_FALSE(log.ContainsPart("Could not find"));
}

}  // namespace
}  // namespace tarnwell::feedback
