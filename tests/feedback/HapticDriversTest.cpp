// The haptics drivers as the installers bind them (the interface's in the application scope, the
// level's in a "Level" scene scope), vibrating through a recording haptics device.

#include "SoundWorld.h"

#include "core/contracts/feedback/IHapticEffectsDriver.h"
#include "core/events/payloads/CollisionEventPayload.h"
#include "core/events/payloads/GameObjectEventPayload.h"
#include "core/events/payloads/UiElementEventPayload.h"
#include "core/prefabs/Layers.h"
#include "core/settings/WeaponSettings.h"
#include "feedback/HapticProxyBehaviour.h"
#include "game/SceneInstallers.h"
#include "tests/support/TestWorld.h"
#include "ui/UiElementBase.h"

#include <gmock/gmock.h>

namespace tarnwell::feedback {
namespace {

using core::Config;
using core::EventType;
using engine::HapticKind;
using tarnwell_testing::TestConfig;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Raises game events and checks which vibrations the recording device was asked for. The fixture
// adds a level scope under the application scope, so the level's bindings exist from construction
// until a test or the destructor resets `level`. A test wraps an object and its configuration in a
// payload, raises it through `sound`, then reads the kinds back with Kinds or looks at a stored
// request for its other fields. The record grows with each raise, so the tests clear it between
// cases.
class HapticDriversTest : public ::testing::Test {
protected:
    HapticDriversTest() {
        // The level's scope as the game builds it for a "Level" scene.
        level = std::make_unique<engine::Container>(&sound.world.AppScope(), "Level");
        game::LevelSceneInstaller(*level);
        level->Start();
        melee.Set(Config::WeaponSettings, [] {
            core::WeaponSettings w;
            w.IsMelee = true;
            return w;
        }());
        gun.Set(Config::WeaponSettings, core::WeaponSettings{});
        // The layer sets the player apart from the crate, which keeps the layer it was created
        // with; the two hit cases in the table rest on that difference.
        player.SetLayer(static_cast<int>(core::Layers::Player));
    }
    // Ends the level's scope while its parent, the application scope, and the configurations still
    // exist. Left to member order, the configurations would go before the level.
    ~HapticDriversTest() override { level.reset(); }

    std::vector<HapticKind> Kinds() const {
        std::vector<HapticKind> kinds;
        for (const auto& r : sound.haptics->requests) kinds.push_back(r.kind);
        return kinds;
    }
    // The weapon is the payload's object in each case, so cases differ by configuration and
    // raiser. With `initiated` false the raiser handle is empty, which the table expects to feel
    // like nothing.
    core::EventPayloadPtr General(const core::IPrefabConfiguration* config, bool initiated = true) {
        return std::make_shared<core::GameObjectEventPayload>(
            &weapon, config, std::any(), initiated ? engine::Handle<engine::Component>(raiser) : nullptr,
            nullptr);
    }
    // The weapon does the hitting, with the gun's configuration; the struck object comes without
    // one.
    core::EventPayloadPtr Hit(engine::GameObject& struck, bool initiated = true) {
        return std::make_shared<core::CollisionEventPayload>(
            &struck, &weapon, glm::vec3(0), glm::vec3(0), &gun, nullptr,
            initiated ? engine::Handle<engine::Component>(raiser) : nullptr, nullptr, 0.0f);
    }

    tarnwell_testing::SoundWorld sound;
    std::unique_ptr<engine::Container> level;
    TestConfig melee{"Axe.weapon"};
    TestConfig gun{"Pistol.weapon"};
    engine::GameObject& weapon = sound.world.CreateGameObject("Weapon");
    engine::GameObject& player = sound.world.CreateGameObject("Player");
    engine::GameObject& crate = sound.world.CreateGameObject("Crate");
    // Initialised from `weapon`, so it must stay declared after it.
    engine::Component* raiser = &weapon.AddComponent<HapticProxyBehaviour>();
};

TEST_F(HapticDriversTest, LevelEventsVibrateByTheirRulesUntilTheLevelEnds) {
    // Checked first, because the rows that expect no vibration would also pass if no driver were
    // bound.
    ASSERT_NE(level->TryResolve<core::IHapticEffectsDriver>(), nullptr);
    const struct {
        const char* what;
        EventType kind;
        std::function<core::EventPayloadPtr()> payload;
        std::vector<HapticKind> felt;
    } cases[] = {
        {"a shot", EventType::WeaponFired, [&] { return General(&gun); }, {HapticKind::MediumImpact}},
        {"a shot without settings",
         EventType::WeaponFired,
         [&] { return General(nullptr); },
         {HapticKind::MediumImpact}},
        {"a melee weapon's shot", EventType::WeaponFired, [&] { return General(&melee); }, {}},
        {"its gesture", EventType::MeleeGesture, [&] { return General(&melee); }, {HapticKind::RigidImpact}},
        {"its big gesture",
         EventType::BigMeleeGesture,
         [&] { return General(&melee); },
         {HapticKind::HeavyImpact}},
        {"a pick-up", EventType::ItemCollected, [&] { return General(nullptr); }, {HapticKind::SoftImpact}},
        {"a hit on the player",
         EventType::ObjectHit,
         [&] { return Hit(player); },
         {HapticKind::MediumImpact}},
        {"a hit on a crate", EventType::ObjectHit, [&] { return Hit(crate); }, {}},
        {"a shot nobody raised", EventType::WeaponFired, [&] { return General(&gun, false); }, {}},
        {"a hit nobody raised", EventType::ObjectHit, [&] { return Hit(player, false); }, {}},
        {"a payload of another kind", EventType::ItemCollected, [&] { return Hit(player); }, {}},
        {"no payload", EventType::MeleeGesture, [] { return nullptr; }, {}},
    };
    // Each payload is built just before its raise, and the whole list of kinds is compared, so a
    // second vibration fails a row as surely as a wrong one.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        sound.haptics->requests.clear();
        sound.Raise(c.kind, c.payload());
        EXPECT_EQ(Kinds(), c.felt);
    }
    // The last row left the record empty, so back() is the request of this shot.
    sound.Raise(EventType::WeaponFired, General(&gun));
    const auto& request = sound.haptics->requests.back();
    EXPECT_TRUE(request.fallBackToVibration);
    EXPECT_TRUE(request.rumbleControllers);
    EXPECT_EQ(request.controllerId, -1);
    ASSERT_TRUE(request.host);
    EXPECT_EQ(request.host->Owner().Name(), "");
    EXPECT_GE(sound.haptics->engines, 2);  // one for each driver, before any request
}

TEST_F(HapticDriversTest, AfterAnyExitEventTheLevelNoLongerVibrates) {
    for (EventType exit : {EventType::LevelQuitting, EventType::PlayerDeath, EventType::LevelFailed,
                           EventType::LevelComplete}) {
        SCOPED_TRACE(static_cast<int>(exit));
        // Each exit event needs a fresh level, as the one before it has already silenced its own.
        // The assignment ends the old scope before the installer fills the new one.
        level = std::make_unique<engine::Container>(&sound.world.AppScope(), "Level");
        game::LevelSceneInstaller(*level);
        level->Start();
        sound.haptics->requests.clear();
        sound.Raise(exit);
        sound.Raise(exit);  // a second exit finds nothing to remove
        // These four raises each vibrate in the table of the test above, so an empty record here
        // is due to the exit event.
        sound.Raise(EventType::WeaponFired, General(&gun));
        sound.Raise(EventType::MeleeGesture, General(&melee));
        sound.Raise(EventType::ObjectHit, Hit(player));
        sound.Raise(EventType::ItemCollected, General(nullptr));
        EXPECT_THAT(Kinds(), IsEmpty());
    }
}

TEST_F(HapticDriversTest, EveryClickTicksOnTheClickedElementLockedButtonsDoNot) {
    // With the level's scope gone, the application scope's driver is left to answer the clicks.
    level.reset();
    auto& button = sound.world.CreateGameObject("Button").AddComponent<ui::MainButton>();
    button.SetSoundEnabled(false);  // silenced elements still vibrate
    const auto click = [&] {
        return std::make_shared<core::UiElementEventPayload>("Play", &button, nullptr, nullptr);
    };
    // Of these three raises just the first may vibrate: the second is a click on a locked button
    // and the third has no payload to name an element.
    sound.Raise(EventType::UiButtonClicked, click());
    sound.Raise(EventType::UiButtonClickAttempted, click());
    sound.Raise(EventType::UiButtonClicked, nullptr);
    ASSERT_THAT(Kinds(), ElementsAre(HapticKind::Selection));
    EXPECT_EQ(sound.haptics->requests[0].host.Get(), &button);
}

}  // namespace
}  // namespace tarnwell::feedback
