// The interface badges over a real data folder: the weighting of a gain, the events that add
// badges, the once-a-second write, and a damaged file that gives way to an empty record.

#include "core/events/EventManager.h"
#include "core/events/payloads/PlayerInventoryDataPayload.h"
#include "core/events/payloads/TextPayload.h"
#include "engine/io/SaveStorage.h"
#include "engine/time/Clock.h"
#include "progress/GameEventsRepository.h"
#include "tests/engine/io/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace tarnwell::progress {
namespace {

namespace fs = std::filesystem;

// Drives the badge record the way the game does: events go out on a shared bus, the repository
// turns them into a weighting per verb, and LateTick writes the record to disk once the clock says
// a write is due. Tests look at the record through Weighting and at the disk through File.
// Replacing badges with a new Open over the same storage stands for a restart, so what is found
// afterwards must come from the file.
class Badges : public ::testing::Test {
protected:
    testing_io::TempFolder data;
    engine::Clock clock;
    std::shared_ptr<core::IEventManager> bus = std::make_shared<core::EventManager>(clock);
    std::shared_ptr<engine::SaveStorage> storage =
        std::make_shared<engine::SaveStorage>(engine::DataFolder(data.Path()));
    // Has to stay the last member: its initializer calls Open, which uses the bus, storage and
    // clock declared above.
    std::unique_ptr<GameEventsRepository> badges = Open();

    // The tests move time in jumps of up to a second per frame; a lower cap on the frame time
    // could cut these short and the writes would not fall due when expected.
    void SetUp() override { clock.SetMaximumDeltaTime(100); }
    std::unique_ptr<GameEventsRepository> Open() {
        return std::make_unique<GameEventsRepository>(bus, storage, clock);
    }
    void Gain(core::EventType type, float amount) {
        bus->TriggerEvent(type,
                          std::make_shared<const core::PlayerInventoryDataPayload>(
                              nullptr, type == core::EventType::MoneyUpdated ? "Money" : "Gems", amount));
    }
    // Gives no value both when the record has no map at all and when the map lacks the verb.
    std::optional<std::int32_t> Weighting(const std::string& verb) {
        const auto& effects = badges->GetGameEvents().UIElementVerbEffect;
        if (!effects || !effects->contains(verb))
            return std::nullopt;
        return effects->at(verb);
    }
    // Takes an absolute time and begins a frame with the difference from the current one, so calls
    // within a test must go forward.
    void LateTickAt(double time) {
        clock.BeginFrame(static_cast<float>(time - clock.Time()));
        badges->LateTick();
    }
    [[nodiscard]] fs::path File() const { return data.Path() / GameEventsRepository::kFileName; }
};

TEST_F(Badges, AGainWeighsByItsAmountAndALossOrNothingAddsNoBadge) {
    struct Case {
        float amount;
        std::optional<std::int32_t> weighting;
    };
    // The results fit a twentieth of the amount, rounded down and held between 5 and 100: 150
    // gives 7.5 and so 7, 10 gives 0.5 and is raised to 5, 50000 is cut to 100.
    for (const Case c : {Case{10, 5}, Case{150, 7}, Case{200, 10}, Case{2000, 100}, Case{50000, 100},
                         Case{0, {}}, Case{-30, {}}}) {
        SCOPED_TRACE(c.amount);
        // A waiting badge keeps its weighting, so without this each case would see the result of
        // the one before.
        badges->RemoveUIElementEffect("Money");
        Gain(core::EventType::MoneyUpdated, c.amount);
        EXPECT_EQ(Weighting("Money"), c.weighting);
    }
}

TEST_F(Badges, ASecondGainKeepsTheWaitingWeightingAndGemsHaveTheirOwnBadge) {
    Gain(core::EventType::MoneyUpdated, 200);
    Gain(core::EventType::MoneyUpdated, 2000);
    Gain(core::EventType::GemsUpdated, 10);
    // 2000 alone would weigh 100, but the 10 from the first gain stays until the badge is removed.
    EXPECT_EQ(Weighting("Money"), 10);
    EXPECT_EQ(Weighting("Gems"), 5);
}

TEST_F(Badges, ANewWeaponMarksTheLoadoutInFull) {
    bus->TriggerEvent(
        core::EventType::LoadoutUpdated,
        std::make_shared<const core::PlayerInventoryDataPayload>(nullptr, "Loadout", 0.0f, "Pistol.weapon"));
    // The amount is 0 here, which for money would add no badge; a loadout change does not go by
    // the amount.
    EXPECT_EQ(Weighting("Loadout"), 100);
}

TEST_F(Badges, AForeignPayloadIsContainedAndChangesNothing) {
    EXPECT_NO_THROW(
        bus->TriggerEvent(core::EventType::MoneyUpdated, std::make_shared<const core::TextPayload>("x")));
    EXPECT_EQ(Weighting("Money"), std::nullopt);
}

TEST_F(Badges, ChangesAreWrittenAtMostOnceASecondAndSurviveARestart) {
    LateTickAt(0.0);
    EXPECT_FALSE(fs::exists(File())) << "nothing used yet";
    Gain(core::EventType::MoneyUpdated, 150);
    LateTickAt(0.5);
    EXPECT_FALSE(fs::exists(File())) << "the next write is due at 1 s";
    LateTickAt(1.0);
    // Has to stop the test on failure, because last_write_time throws for a missing file.
    ASSERT_TRUE(fs::exists(File()));
    const auto written = fs::last_write_time(File());

    // Removing a verb that has none still rewrites the record.
    badges->RemoveUIElementEffect("Points");
    LateTickAt(2.0);
    EXPECT_NE(fs::last_write_time(File()), written);

    badges = Open();
    EXPECT_EQ(Weighting("Money"), 7);
}

TEST_F(Badges, ADamagedFileIsMovedAsideAndReplacedByAnEmptyRecord) {
    // The fixture has already built its repository, so this works only because the record is read
    // on first use and not on construction.
    std::ofstream(File()) << "damaged";
    EXPECT_EQ(Weighting("Money"), std::nullopt);
    Gain(core::EventType::MoneyUpdated, 150);
    EXPECT_EQ(Weighting("Money"), 7) << "listeners go on working";
    EXPECT_TRUE(
        fs::exists(data.Path() / engine::SaveStorage::kDamagedFolder / GameEventsRepository::kFileName));
    // Writes the new record where the damaged file was, so that the reopened repository has
    // something readable to load.
    LateTickAt(1.0);
    badges = Open();
    EXPECT_EQ(Weighting("Money"), 7);
}

}  // namespace
}  // namespace tarnwell::progress
