// Automatic aiming and firing: when passes run, which target is chosen, what is announced in
// which order, firing and reloading, and what stops the passes.
#include "ShootingWorld.h"
#include "core/events/payloads/GameObjectEventPayload.h"
#include "tests/support/SecondCadence.h"

#include <cmath>

namespace actors_test {
namespace {

using AutoShootTest = ShootingWorld;

// Places a player with a rifle and some enemies, advances the clock and checks what the shoot
// controller announced, aimed at and fired. Tests step the world with Steps or up to a clock time
// with RunTo, then read the recorded events and journal. Forget clears the record, so the
// expectations after it cover later steps alone. Timing matters throughout: a pass runs on the
// first step of a second, then none until a quarter past, then one on every step, which is why
// many runs end at 0.26 or 1.26.
TEST_F(AutoShootTest, PassesRunOnTheFirstStepOfEachSecondAndFromAQuarterPastIt) {
    Floor();
    ArmedPlayer();
    Enemy("Trooper.Enemy", {0, 0, 10});
    RunTo(2.30);
    std::vector<long> centis;
    for (double t : acquiredAt) centis.push_back(std::lround(t * 100.0));
    EXPECT_EQ(centis, tarnwell_testing::SecondCadence(26, 230));
}

TEST_F(AutoShootTest, AQuarterPastTheSecondThatTheClockReadsAHairBelowStillRunsAPass) {
    Floor();
    ArmedPlayer();
    Enemy("Trooper.Enemy", {0, 0, 10});
    // Physics steps of 0.01 s add up to a hair below 1.25 s on the step that should reach it.
    world.GetClock().SetFixedDeltaTime(0.01f);
    while (world.GetClock().Time() < 1.30 - 1e-4) world.Step(0.01f);
    std::vector<long> centis;
    // Passes of the opening second are left out, so the list begins at 1.00. Rounding to
    // hundredths turns a clock reading just under 1.25 into 125.
    for (double t : acquiredAt) {
        if (t > 0.995)
            centis.push_back(std::lround(t * 100.0));
    }
    EXPECT_EQ(centis, (std::vector<long>{100, 125, 126, 127, 128, 129, 130}));
}

TEST_F(AutoShootTest, TheLowestLayerWinsThenTheNearestOfIt) {
    Floor();
    ArmedPlayer();
    auto& far = Enemy("Far.Enemy", {0, 0, 30});
    // The crate is by far the closest at 2 units, yet the enemies' layer comes first and distance
    // decides only between the two enemies.
    Box("Crate.GameObject", {0, 0.5f, 2});
    auto& near = Enemy("Near.Enemy", {1, 0, 12});
    Steps(1);
    EXPECT_EQ(TargetEvents(), (std::vector<std::string>{"Acquired Near.Enemy"}));
    EXPECT_EQ(aim->point, near.GetTargetPosition()) << "aimed at the target point";
    EXPECT_EQ(aim->weight, 1);

    Forget();
    near.SetIsActiveTarget(false);
    far.Kill();
    // Cleared once more so that events caused by the kill itself do not mix with those of the next
    // pass.
    Forget();
    // After the first step no pass runs until a quarter past, so the clock has to reach 0.26
    // before the changed candidates are seen.
    RunTo(0.26);
    EXPECT_EQ(TargetEvents(), (std::vector<std::string>{"Acquired Crate.GameObject", "Lost Near.Enemy"}))
        << "no live enemy left: the crate's layer is next";
}

TEST_F(AutoShootTest, EqualDistanceKeysKeepTheEarlierCandidate) {
    Floor();
    ArmedPlayer();
    // 100.00 and 100.04 square metres both key to 100.0.
    Enemy("First.Enemy", {0, 0, 10});
    Enemy("Second.Enemy", {0.2f, 0, 9.998f});
    Steps(1);
    // A later candidate must be strictly better to take over, so a tie leaves the first one in
    // place.
    EXPECT_EQ(TargetEvents(), (std::vector<std::string>{"Acquired First.Enemy"}));
}

// The threshold is the full angle of view, half of it to either side. At 110 the limit is 55
// degrees, so 54.5 is seen and 55.5 is not.
struct FovCase {
    float threshold;
    float degreesOff;
    bool seen;
};

TEST_F(AutoShootTest, TheFieldOfViewIncludesItsBoundary) {
    Floor();
    const FovCase cases[] = {
        {180.0f, 90.0f, true}, {180.0f, 90.2f, false}, {110.0f, 54.5f, true}, {110.0f, 55.5f, false},
        {1.0f, 0.4f, true},    {1.0f, 0.6f, false},    {1.0f, -0.4f, true},
    };
    auto& controller = ArmedPlayer();
    for (const FovCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.threshold << " " << c.degreesOff);
        controller.SetConfig(10.0f, c.threshold, {16});
        const float r = glm::radians(c.degreesOff);
        // Sine on x and cosine on z keep the enemy 10 units away at the given angle from straight
        // ahead; a negative angle puts it on the other side.
        auto& enemy = Enemy("Trooper.Enemy", {10 * std::sin(r), 0, 10 * std::cos(r)});
        Steps(1);
        Forget();
        // The search is called directly, so the result does not depend on whether a pass was due
        // on this step.
        EXPECT_EQ(controller.FindTarget() != nullptr, c.seen);
        // The enemy is removed and the world stepped, so the next case meets only its own.
        world.Destroy(enemy.Owner());
        Steps(1);
    }
}

TEST_F(AutoShootTest, SwitchingTargetsAnnouncesTheNewOneBeforeLosingTheOld) {
    Floor();
    ArmedPlayer();
    auto& a = Enemy("A.Enemy", {0, 0, 8});
    auto& b = Enemy("B.Enemy", {0, 0, 16});
    RunTo(0.28);
    // With steps of 0.02 seconds, passes fall at 0.02, 0.26 and 0.28. Each one announces the
    // target again even though it has not changed.
    EXPECT_EQ(TargetEvents(), (std::vector<std::string>(3, "Acquired A.Enemy")));
    Forget();
    a.SetIsActiveTarget(false);
    // The clock is already beyond the quarter, where every step runs a pass, so a single step is
    // enough to see the switch.
    Steps(1);
    EXPECT_EQ(TargetEvents(), (std::vector<std::string>{"Acquired B.Enemy", "Lost A.Enemy"}));

    // B stops being a target; nothing replaces it.
    Forget();
    b.SetIsActiveTarget(false);
    Steps(1);
    EXPECT_EQ(TargetEvents(), (std::vector<std::string>{"Lost B.Enemy"}));
    EXPECT_EQ(aim->weight, 0) << "no target: the aim is cleared";
}

TEST_F(AutoShootTest, ThePlayerFiresMovingOrNotWhileTheEnemysControllerLowersItsWeaponWhenMoving) {
    Floor();
    auto& player = ArmedPlayer();
    Enemy("Trooper.Enemy", {0, 0, 10});
    stick->value = {0, 0.5f, 0};  // walking straight at it
    Steps(1);
    EXPECT_EQ(Fired(), 1);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "Activate"), 0) << "the flag gates raising too";
    EXPECT_FALSE(player.AutoShootEnabled());

    // The same controller template the enemies use.
    world.Destroy(hero->Owner());
    Steps(1);
    Forget();
    auto& enemyStyle = ArmedPlayer(-1, "EnemyShoot.playerController");
    EXPECT_TRUE(enemyStyle.AutoShootEnabled());
    Steps(1);  // its first pass comes before its first move
    Forget();
    RunTo(1.00);  // moving all along
    EXPECT_EQ(Fired(), 0);
    EXPECT_TRUE(TargetEvents().empty()) << "moving: neither acquired nor lost";
    EXPECT_GT(std::count(journal.begin(), journal.end(), "DeActivate"), 0);
    EXPECT_EQ(aim->weight, 0);
    stick->value = {};
    Forget();
    RunTo(1.26);  // the pass at 1.26 s sees it standing
    // The whole order of a firing pass: raise the weapon, set the aim weight, announce the target,
    // then pull the trigger.
    EXPECT_EQ(Journal(), (std::vector<std::string>{"Activate", "Weight 1", "TargetAcquired", "Trigger"}));
}

TEST_F(AutoShootTest, AnEmptyMagazineReloadsAndThePassesIdleUntilTheReloadTimeHasPassed) {
    Floor();
    auto& controller = ArmedPlayer(1);
    Enemy("Trooper.Enemy", {0, 0, 10}, 1000.0f);
    // The same pass that fires the only round also starts the reload.
    RunTo(0.02);  // the last round goes, the reload starts
    EXPECT_EQ(Fired(), 1);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "Reload"), 1);
    EXPECT_TRUE(controller.IsReloading());
    Forget();
    RunTo(1.02);  // every pass in the second of waiting does nothing
    EXPECT_TRUE(TargetEvents().empty());
    EXPECT_EQ(Fired(), 0);
    EXPECT_FALSE(controller.IsReloading());
    // The reload is over by 1.02, but that lies in the quarter without passes, so the next shot
    // comes at 1.26.
    RunTo(1.26);
    EXPECT_EQ(Fired(), 1);
    // Two rounds are left after that one shot, so the reload brought the magazine to three.
    EXPECT_EQ(rifle->stock->OrdnanaceCount(), 2);
}

TEST_F(AutoShootTest, UnlimitedAmmunitionNeverReloadsAndAnUnreadyWeaponDoesNotFire) {
    Floor();
    auto& controller = ArmedPlayer(-1);
    Enemy("Trooper.Enemy", {0, 0, 10}, 1000.0f);
    Steps(20);
    EXPECT_GT(Fired(), 1);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "Reload"), 0);
    EXPECT_FALSE(controller.IsReloading());

    Forget();
    rifleObject->wielding = true;
    // The clock stands at 0.40 here, so the next 20 steps all run passes. The absence of shots
    // therefore comes from the weapon and not from the timing.
    rifle->stock->SetOrdnanaceCount(0);
    Steps(20);
    EXPECT_EQ(Fired(), 0);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "Reload"), 0) << "not while the weapon is readied";
    EXPECT_GT(Count(core::EventType::TargetAcquired), 0) << "it still aims";
}

TEST_F(AutoShootTest, DisablingOrTheEndOfTheLevelStopsThePassesButNotTheMovement) {
    Floor();
    auto& controller = ArmedPlayer();
    Enemy("Trooper.Enemy", {0, 0, 10}, 1000.0f);
    controller.Disable();
    Steps(20);
    EXPECT_TRUE(TargetEvents().empty());
    controller.Enable();
    // At 0.42 the clock is in the stretch with a pass on every step, so enabling takes effect on
    // the very next one.
    Steps(1);
    EXPECT_EQ(TargetEvents().size(), 1u);

    Forget();
    bus->TriggerEvent(core::EventType::LevelComplete);
    stick->value = {1, 0, 0};
    const float x = hero->Owner().GetTransform().Position().x;
    // Sixty steps are 1.2 seconds, enough to include the start of the next second and its quarter,
    // where passes would otherwise resume.
    Steps(60);
    EXPECT_TRUE(TargetEvents().empty());
    EXPECT_EQ(Fired(), 0);
    EXPECT_GT(hero->Owner().GetTransform().Position().x, x + 3.0f) << "the stick still walks the player";
}

TEST_F(AutoShootTest, WithoutAWieldedWeaponThereIsNoTargetAndAnAmbiguousCommandEndsThePass) {
    Floor();
    auto& controller = ArmedPlayer();
    Enemy("Trooper.Enemy", {0, 0, 10});
    inventoryOf->active = false;
    EXPECT_EQ(controller.FindTarget(), nullptr);
    inventoryOf->active = true;
    rifle->SetGameObject(nullptr);
    EXPECT_EQ(controller.FindTarget(), nullptr);
    engine::GameObject& held = rifleObject->Owner();
    rifle->SetGameObject(&held);
    // Only the name changes, which shows that the held object is recognised as a weapon by its
    // name. It is restored before the next part.
    held.SetName("Rifle.gameObject");
    EXPECT_EQ(controller.FindTarget(), nullptr) << "the held object is not a weapon";
    held.SetName("Rifle.weapon");

    // A second command with the verb Trigger leaves no single one to run, so the pass logs the
    // matter and does not fire.
    rifle->extraTriggers = 1;
    rifle->stock->SetOrdnanaceCount(0);
    Steps(1);
    EXPECT_EQ(Fired(), 0);
    EXPECT_TRUE(log.ContainsPart("more than one command with the verb Trigger"));
    rifle->extraTriggers = 0;
    // Thirteen more steps bring the clock to 0.28, past the quarter at which passes resume.
    Steps(13);
    EXPECT_EQ(Fired(), 1) << "the next pass fires again";
}

}  // namespace
}  // namespace actors_test
