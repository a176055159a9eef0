// The headless fight: enemies composed from their templates chase the player over the baked
// navigation mesh and shoot; the player's controller shoots back; a crate between them breaks
// and its loot is picked up by walking over it. Everything runs at fixed steps of game time with
// real physics, navigation and animation.
#include "actors/Movable.h"
#include "actors/PlayerMoveDriver.h"
#include "core/contracts/actors/IDamageable.h"
#include "core/contracts/actors/IInputManager.h"
#include "core/contracts/inventory/InventoryDropContext.h"
#include "core/events/payloads/GameObjectEventPayload.h"
#include "engine/scene/GameObject.h"
#include "tests/support/FightArena.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <map>
#include <optional>

namespace tarnwell::fight_test {
namespace {

using core::EventType;
using tarnwell_testing::FightArena;
using tarnwell_testing::FightSettings;

/// The player's thumb: pushes the stick towards a point on the floor, or leaves it alone.
struct Thumb final : core::IInputManager {
    // The thumb goes into the settings before the arena makes the player, so this is filled in
    // afterwards. Until then, and once the player's object is gone, the stick rests at zero.
    engine::Handle<engine::GameObject> player;
    // A place in the world, not a direction. Empty means the stick is let go.
    std::optional<glm::vec3> towards;
    glm::vec3 GetDestination() override {
        engine::GameObject* walker = player.Get();
        if (!towards || walker == nullptr)
            return glm::vec3(0.0f);
        const glm::vec3 offset = *towards - walker->GetTransform().Position();
        const glm::vec2 flat(offset.x, offset.z);
        // Within 0.05 of the point the stick rests, so the walker does not jitter about it. This
        // also keeps a zero vector away from normalize, which would divide by zero.
        if (glm::length(flat) < 0.05f)
            return glm::vec3(0.0f);
        const glm::vec2 stick = glm::normalize(flat);
        // The stick's y carries the floor's z. An offset of (3, 1, 4) loses its height, has length
        // 5 on the floor and gives (0.6, 0.8, 0).
        return {stick.x, stick.y, 0.0f};
    }
};

/// A stick held at one deflection.
struct HeldStick final : core::IInputManager {
    // Shared with the running arena, so a test can change it between steps. Left at zero, it keeps
    // the player from being steered anywhere.
    glm::vec3 value{0.0f};
    glm::vec3 GetDestination() override { return value; }
};

/// One event of the fight: the step it came in, its type and whom it concerns ("Player",
/// "Enemy3", or "" for anyone else); for a shot, who fired.
struct Entry {
    // The fixture's step counter at the time of the event, not game time; it restarts at 0 with
    // each arena.
    int step;
    EventType type;
    std::string subject;
    // Filled for WeaponFired only, and left empty when the wielder is neither the player nor a
    // listed enemy.
    std::string by;
    // Compares all four fields, so two equal journals agree on the step of each event as well as
    // on its kind and order.
    bool operator==(const Entry&) const = default;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in Entry's namespace;
// without it a failed comparison prints raw bytes.
void PrintTo(const Entry& e, std::ostream* os) {
    *os << "step " << e.step << " event " << static_cast<int>(e.type) << " " << e.subject << " " << e.by;
}

class FightTest : public ::testing::Test {
protected:
    // The process id and the test's name are both part of the path, so tests run side by side do
    // not delete each other's data.
    std::filesystem::path data;
    // Advanced only by the loops in Fight and in the first test. Arena calls such as Seconds()
    // leave it alone, so events that come during them carry the last value it had.
    int step = 0;
    std::vector<Entry> journal;

    void SetUp() override {
        data = std::filesystem::temp_directory_path() /
               ("tarnwell-fight-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
    }
    void TearDown() override { std::filesystem::remove_all(data); }

    // Starts a fight from nothing: an empty data directory, step 0 and an empty journal. A test
    // that plays several arenas must copy what it needs from the journal before calling this
    // again, and must have let go of the previous arena, as they share the directory.
    std::unique_ptr<FightArena> Arena(const FightSettings& settings) {
        std::filesystem::remove_all(data);
        std::filesystem::create_directories(data);
        auto arena = std::make_unique<FightArena>(data, settings);
        step = 0;
        journal.clear();
        Record(*arena);
        return arena;
    }

    // Names an object by identity. An enemy's number is its place in Enemies(), so the same number
    // means the same enemy all through one arena. Null and objects such as weapons or crates give
    // "".
    static std::string Who(const FightArena& arena, const engine::GameObject* object) {
        if (object == nullptr)
            return "";
        if (object == arena.Player())
            return "Player";
        const auto& enemies = arena.Enemies();
        for (size_t i = 0; i < enemies.size(); ++i) {
            if (enemies[i].Get() == object)
                return "Enemy" + std::to_string(i);
        }
        return "";
    }

    void Record(FightArena& arena) {
        for (EventType type : {EventType::TargetAcquired, EventType::WeaponFired, EventType::UnitActorHit,
                               EventType::PlayerHit, EventType::UnitActorDeath, EventType::PlayerDeath}) {
            // The type is captured by value because the loop variable changes; the arena is
            // captured by reference and must outlive its listeners' calls.
            arena.Bus().StartListening(
                type, core::EventListener::FromClosure([this, type, &arena](const core::EventPayloadPtr& p) {
                    const auto* payload = dynamic_cast<const core::GameObjectEventPayload*>(p.get());
                    if (payload == nullptr)
                        return;
                    std::string by;
                    if (type == EventType::WeaponFired) {
                        // The pointer form of any_cast yields null for a context of another type
                        // instead of throwing, and the shot is then recorded without a firer.
                        if (const auto* wielder =
                                std::any_cast<engine::Handle<engine::GameObject>>(&payload->PayloadContext))
                            by = Who(arena, wielder->Get());
                    }
                    // A shot's GameObject is the weapon, so its subject is "" and the firer has to
                    // be looked up through `by`.
                    journal.push_back({step, type, Who(arena, payload->GameObject.Get()), by});
                }));
        }
    }

    /// Steps until the fight is decided or `seconds` of game time have passed.
    void Fight(FightArena& arena, float seconds) {
        // The limit counts from the arena's start, not from this call: after Fight(arena, 20) a
        // further Fight(arena, 30) would add at most 10 seconds.
        const int steps = static_cast<int>(seconds / FightArena::kStep);
        for (; step < steps && !Decided(arena); ++step) arena.Step();
    }

    /// Enemies close enough ahead of the player that they notice it soon.
    static FightSettings Close(int enemies, std::uint32_t seed) {
        FightSettings settings;
        settings.enemies = enemies;
        settings.seed = seed;
        settings.enemyDistance = 5.0f;
        return settings;
    }

    // A player whose object is already gone counts as dead, so this can be asked at any time after
    // the death.
    static bool PlayerDead(const FightArena& arena) {
        const engine::GameObject* player = arena.Player();
        return player == nullptr || player->GetComponent<core::IDamageable>()->IsDead();
    }
    // True as soon as one side has fallen, so a decided fight may still have a living player or
    // living enemies; callers tell which with PlayerDead.
    static bool Decided(const FightArena& arena) { return arena.LivingEnemies() == 0 || PlayerDead(arena); }

    std::vector<Entry> Of(EventType type) const {
        std::vector<Entry> found;
        std::copy_if(journal.begin(), journal.end(), std::back_inserter(found),
                     [type](const Entry& e) { return e.type == type; });
        return found;
    }
    /// The step of the first matching event, or -1.
    int First(EventType type, const std::string& subject, const std::string& by = "*") const {
        // The journal is in order of arrival, so the first match is the earliest. "*" accepts any
        // firer, while "" asks for an entry that has none.
        for (const Entry& e : journal) {
            if (e.type == type && e.subject == subject && (by == "*" || e.by == by))
                return e.step;
        }
        return -1;
    }
    // Gives -1 for one that never fired, which lets a check of the form "last shot <= death" hold
    // for it too.
    int Last(EventType type, const std::string& by) const {
        int last = -1;
        for (const Entry& e : journal) {
            if (e.type == type && e.by == by)
                last = e.step;
        }
        return last;
    }
};

TEST_F(FightTest, EnemiesChaseAndShootUntilThePlayerHasKilledThemOrDied) {
    const FightSettings settings = Close(3, 7);
    auto arena = Arena(settings);
    std::vector<float> startDistance;
    for (const auto& enemy : arena->Enemies())
        startDistance.push_back(glm::distance(enemy->GetTransform().Position(), settings.playerAt));
    // Starts from the opening distances, so an enemy that only moves away keeps its first value
    // and is not counted as a chaser.
    std::vector<float> nearest = startDistance;
    const int steps = static_cast<int>(60.0f / FightArena::kStep);
    // The loop of Fight() written out, because the distances must be measured after each step.
    for (; step < steps && !Decided(*arena); ++step) {
        arena->Step();
        for (size_t i = 0; i < nearest.size(); ++i) {
            // The handle is empty once a dead enemy's object is removed; its nearest distance then
            // stays as last measured.
            if (engine::GameObject* enemy = arena->Enemies()[i].Get())
                nearest[i] = std::min(nearest[i], glm::distance(enemy->GetTransform().Position(),
                                                                arena->Player()->GetTransform().Position()));
        }
    }
    ASSERT_TRUE(Decided(*arena)) << "after 60 s " << arena->LivingEnemies() << " enemies still stand";

    // Enemies came for the player and fired at it; the player fired back.
    int chased = 0;
    // An enemy that began 5 away must have come within less than 3 to count. The later distances
    // are to where the player stands at that step.
    for (size_t i = 0; i < nearest.size(); ++i) chased += nearest[i] < startDistance[i] - 2.0f ? 1 : 0;
    EXPECT_GT(chased, 0);
    // The empty subject is the weapon's; the shooter is the third argument.
    EXPECT_GE(First(EventType::WeaponFired, "", "Player"), 0);
    EXPECT_NE(
        std::count_if(journal.begin(), journal.end(),
                      [](const Entry& e) { return e.type == EventType::WeaponFired && e.by != "Player"; }),
        0);

    // Each death came once, after the dead was targeted and hit, and the dead fired no more.
    const auto deaths = Of(EventType::UnitActorDeath);
    std::map<std::string, int> died;
    for (const Entry& death : deaths) {
        SCOPED_TRACE(death.subject);
        // emplace refuses a name already there and returns false in `second`, which is how a
        // second death shows.
        EXPECT_TRUE(died.emplace(death.subject, death.step).second) << "died twice";
        // Needed beside the next check: First() gives -1 for an event that never came, and -1
        // would pass as "not later than the death".
        EXPECT_GE(First(EventType::TargetAcquired, death.subject), 0);
        EXPECT_LE(First(EventType::TargetAcquired, death.subject), death.step);
        EXPECT_GE(First(EventType::UnitActorHit, death.subject), 0);
        EXPECT_LE(First(EventType::UnitActorHit, death.subject), death.step);
        // Equality is allowed, since a shot and the shooter's death can fall in the same step.
        EXPECT_LE(Last(EventType::WeaponFired, death.subject), death.step);
    }
    if (PlayerDead(*arena)) {
        ASSERT_EQ(Of(EventType::PlayerDeath).size(), 1u);
        EXPECT_LE(First(EventType::PlayerHit, "Player"), Of(EventType::PlayerDeath)[0].step);
        EXPECT_GE(First(EventType::PlayerHit, "Player"), 0);
    } else {
        // With the player alive, the fight can only have been decided by the last enemy's fall, so
        // each enemy must have its own death entry.
        EXPECT_EQ(died.size(), static_cast<size_t>(settings.enemies));
        EXPECT_TRUE(Of(EventType::PlayerDeath).empty());
    }
}

TEST_F(FightTest, TheSameSeedPlaysTheSameFightTwice) {
    const FightSettings settings = Close(3, 11);
    std::vector<std::vector<Entry>> outcomes;
    for (int run = 0; run < 2; ++run) {
        auto arena = Arena(settings);
        Fight(*arena, 60.0f);
        ASSERT_TRUE(Decided(*arena));
        // Copied out before the next run's Arena() clears the journal. Only the deaths are
        // compared, but with their steps, so a fight that drifts by one step up to a death fails.
        std::vector<Entry> ends = Of(EventType::UnitActorDeath);
        for (const Entry& e : Of(EventType::PlayerDeath)) ends.push_back(e);
        outcomes.push_back(ends);
    }
    // Two empty lists would be equal and prove nothing.
    EXPECT_FALSE(outcomes[0].empty());
    EXPECT_EQ(outcomes[0], outcomes[1]);
}

TEST_F(FightTest, WhileThePlayerSteersTheEnemiesKeepChasingThePlayer) {
    // Every controller shares the level's stick; only the player's character may follow it. Read
    // as a destination, the stick is a point by the world's origin, behind the enemies.
    auto thumb = std::make_shared<Thumb>();
    FightSettings settings = Close(3, 7);
    // More health than the enemies could take in these seconds, so the player lives through the
    // whole measurement.
    settings.health = 1.0e9f;
    settings.input = thumb;
    auto arena = Arena(settings);
    thumb->player = arena->Player();
    thumb->towards = settings.playerAt + glm::vec3(0.0f, 0.0f, -30.0f);  // past the floor's edge: held
    // With the player at its starting place the offset is (0, -30) on the floor, so the stick
    // reads (0, -1, 0), a point right by the origin.
    const glm::vec3 stickAsPlace = thumb->GetDestination();
    std::vector<float> startFromStick;
    for (const auto& enemy : arena->Enemies())
        startFromStick.push_back(glm::distance(enemy->GetTransform().Position(), stickAsPlace));
    arena->Seconds(8.0f);

    const glm::vec3 player = arena->Player()->GetTransform().Position();
    EXPECT_LT(player.z, settings.playerAt.z - 4.0f) << "the player follows the stick";
    int attackers = 0;
    for (size_t i = 0; i < arena->Enemies().size(); ++i) {
        const std::string who = "Enemy" + std::to_string(i);
        const glm::vec3 at = arena->Enemies()[i]->GetTransform().Position();
        // Measured against each enemy's own start: going after the stick as a place would bring it
        // nearer to that point.
        EXPECT_GE(glm::distance(at, stickAsPlace), startFromStick[i]) << who << " walks after the stick";
        // Seconds() does not advance the step counter, so shots here are recorded at step 0; the
        // test must therefore be >= 0, not > 0.
        attackers += Last(EventType::WeaponFired, who) >= 0 ? 1 : 0;
    }
    EXPECT_GT(attackers, 0) << "no enemy took up the fight";
}

TEST_F(FightTest, HoweverFarThePlayerPushesTheStickTheCharacterWalksAtItsFullSpeed) {
    auto stick = std::make_shared<HeldStick>();
    FightSettings settings;
    settings.enemies = 0;
    settings.input = stick;
    auto arena = Arena(settings);
    const auto* driver = dynamic_cast<const actors::PlayerMoveDriver*>(
        arena->Player()->GetComponent<actors::Movable>()->MoveDriver().get());
    ASSERT_NE(driver, nullptr);
    // Read once and expected at each deflection: the stick gives the direction, and its length
    // must not scale the speed.
    const float speed = driver->Speed();
    ASSERT_GT(speed, 0.0f);
    for (const float deflection : {1.0f, 0.5f, 0.05f}) {
        SCOPED_TRACE(deflection);
        stick->value = {0.0f, -deflection, 0.0f};  // back, towards the near edge: clear of the crates
        // Taken anew for each deflection, so the travel is that of the one second just played.
        const glm::vec3 from = arena->Player()->GetTransform().Position();
        arena->Seconds(1.0f);
        const glm::vec3 travel = arena->Player()->GetTransform().Position() - from;
        // Height is left out, and 5% is allowed for starting and settling: a speed of 4 would
        // accept 3.8 to 4.2.
        EXPECT_NEAR(glm::length(glm::vec2(travel.x, travel.z)), speed, 0.05f * speed);
        EXPECT_LT(travel.z, 0.0f);
    }
}

TEST_F(FightTest, ACopThatComesToPunchingDistanceHurtsThePlayer) {
    // A punch lands when the fist's hit box enters the player during the punch's hit moment:
    // the box must keep its size whatever the fist's model is scaled by, and the fist must
    // arrive within that moment at the distance the Cop stops at.
    auto stick = std::make_shared<HeldStick>();
    FightSettings settings = Close(1, 8);
    settings.enemyTemplates = {"Cop.unitActor"};
    settings.enemySpread = 0.0f;
    settings.health = 1.0e9f;
    settings.input = stick;
    auto arena = Arena(settings);
    Fight(*arena, 20.0f);
    // A punch is reported as WeaponFired like a shot, with the Cop as its wielder.
    const size_t punches = std::count_if(journal.begin(), journal.end(), [](const Entry& e) {
        return e.type == EventType::WeaponFired && e.by == "Enemy0";
    });
    ASSERT_GT(punches, 2u) << "the Cop never came to punch";
    // Half the punches, rounded down, must land: 5 punches need 2 hits. The check above ensures at
    // least 3, so at least one hit is asked for.
    EXPECT_GE(Of(EventType::PlayerHit).size(), punches / 2) << punches << " punches";
}

// An enemy that stands against the player still shoots at it, not over it into the sky.
TEST_F(FightTest, AnEnemyBesideThePlayerShootsAtItNotIntoTheSky) {
    for (const float distance : {0.7f, 1.0f}) {
        SCOPED_TRACE(distance);
        FightSettings settings = Close(1, 1);
        settings.enemyTemplates = {"Droid.unitActor"};
        settings.enemyDistance = distance;
        settings.enemySpread = 0.0f;
        settings.health = 1.0e9f;
        settings.input = std::make_shared<HeldStick>();
        auto arena = Arena(settings);
        int shots = 0;
        // The lowest y a unit direction can have, so the first shot counted replaces it unless it
        // points straight down.
        float steepest = -1.0f;
        arena->Bus().StartListening(
            EventType::WeaponFired, core::EventListener::FromClosure([&](const core::EventPayloadPtr& p) {
                const auto& shot = dynamic_cast<const core::GameObjectEventPayload&>(*p);
                const auto* wielder = std::any_cast<engine::Handle<engine::GameObject>>(&shot.PayloadContext);
                const engine::GameObject* weapon = shot.GameObject.Get();
                // The player's own shots say nothing about the enemy's aim, and a shot with no
                // known wielder cannot be placed.
                if (wielder == nullptr || wielder->Get() == arena->Player() || weapon == nullptr)
                    return;
                const engine::GameObject* barrel = weapon->FindChild("Barrel");
                ++shots;
                // The y of a unit forward vector is the sine of its rise, so the limit of 0.5
                // below stands for 30 degrees. The highest value is kept, so one shot into the sky
                // is enough to fail.
                steepest =
                    std::max(steepest, (barrel != nullptr ? *barrel : *weapon).GetTransform().Forward().y);
            }));
        Fight(*arena, 8.0f);
        EXPECT_GT(shots, 2);
        EXPECT_LT(steepest, 0.5f) << "of " << shots << " shots";
    }
}

TEST_F(FightTest, ACrateBrokenInTheFightThrowsLootThatThePlayerWalksOverAndCollects) {
    auto thumb = std::make_shared<Thumb>();
    FightSettings settings = Close(2, 3);
    settings.enemySpread = 5.0f;
    // Between the player and the enemies, so the player's shots break it.
    settings.lootCrates = {settings.playerAt + glm::vec3(0.0f, 0.0f, 5.0f)};
    settings.input = thumb;
    auto arena = Arena(settings);
    thumb->player = arena->Player();
    // A handle, not a pointer, because the crate is destroyed during the test and the handle then
    // turns false.
    const engine::Handle<engine::GameObject> crate = arena->Crates()[0];

    std::vector<engine::Handle<engine::GameObject>> loot;
    arena->Bus().StartListening(EventType::OnDropInventoryItem,
                                core::EventListener::FromClosure([&](const core::EventPayloadPtr& p) {
                                    const auto& drop = dynamic_cast<const core::GameObjectEventPayload&>(*p);
                                    const engine::Component* dropper = drop.InitiatedBy().Get();
                                    // This form of any_cast throws if the context has another
                                    // type, so each drop event here must carry an
                                    // InventoryDropContext. The dropper is compared as well, so
                                    // that loot from a fallen enemy is not taken for the crate's.
                                    if (std::any_cast<core::InventoryDropContext>(drop.PayloadContext) ==
                                            core::InventoryDropContext::Loot &&
                                        dropper != nullptr && &dropper->Owner() == crate.Get())
                                        loot.push_back(drop.GameObject);
                                }));
    // Item and collector, kept as bare addresses for comparison only. The item is destroyed after
    // collection, so its pointer must not be followed later.
    std::vector<std::pair<engine::GameObject*, engine::GameObject*>> collected;
    arena->Bus().StartListening(EventType::ItemCollected,
                                core::EventListener::FromClosure([&](const core::EventPayloadPtr& p) {
                                    const auto& item = dynamic_cast<const core::GameObjectEventPayload&>(*p);
                                    collected.emplace_back(item.GameObject.Get(), item.Parent.Get());
                                }));

    Fight(*arena, 60.0f);
    ASSERT_FALSE(PlayerDead(*arena));
    ASSERT_EQ(arena->LivingEnemies(), 0);
    arena->Seconds(3.0f);  // the crate's last hits and the loot's fall
    EXPECT_FALSE(crate) << "the crate still stands";
    ASSERT_EQ(loot.size(), 1u);
    ASSERT_TRUE(loot[0]);
    engine::GameObject* piece = loot[0].Get();
    // Searches afresh at each call, since the list grows while the arena steps and an iterator
    // kept from before could be invalid.
    const auto collectedPiece = [&] {
        return std::ranges::find_if(collected, [&](const auto& c) { return c.first == piece; });
    };
    EXPECT_EQ(collectedPiece(), collected.end()) << "collected before the player came";

    // Read once, after the loot has come to rest; the thumb then steers to that fixed spot.
    thumb->towards = piece->GetTransform().Position();
    for (int frame = 0; frame < 600 && collectedPiece() == collected.end(); ++frame) arena->Step();
    ASSERT_NE(collectedPiece(), collected.end());
    EXPECT_EQ(collectedPiece()->second, arena->Player());
    // Lets the stick go, and the half second after it gives the collected object time to be
    // removed.
    thumb->towards.reset();
    arena->Seconds(0.5f);
    EXPECT_FALSE(loot[0]) << "a collected pick-up goes";
}

}  // namespace
}  // namespace tarnwell::fight_test
