// Paying out a chest over a real data folder: the amounts with the multiplier, weapons given as
// owned items, an entry without an amount, a chest that cannot pay twice, and processes killed
// in the middle of a payout, after which the next start settles what they left.

#include "core/config/PrefabConfigurationProviderFacade.h"
#include "core/events/EventManager.h"
#include "core/settings/ChestSettings.h"
#include "engine/io/BackgroundWriter.h"
#include "engine/io/SaveStorage.h"
#include "engine/time/Clock.h"
#include "inventory/items/InventoryItemFactory.h"
#include "inventory/items/InventoryItemFactoryFacade.h"
#include "progress/ChestPayout.h"
#include "progress/ChestRepository.h"
#include "progress/PlayerInventoryRepository.h"
#include "progress/PlayerInventoryRepositoryProxy.h"
#include "tests/engine/io/TempFolder.h"
#include "tests/inventory/ItemConfigurations.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <random>

namespace tarnwell::progress {
namespace {

namespace fs = std::filesystem;

std::shared_ptr<const core::IPrefabConfiguration> ChestOf(const std::string& name,
                                                          std::vector<std::string> loot) {
    auto chest = std::make_shared<tarnwell_testing::TestConfig>(name);
    core::ChestSettings settings;
    settings.ChestOpenType = core::ChestOpenType::InstantOpen;
    settings.IsBonusEnabled = true;
    settings.LootList = std::move(loot);
    chest->Set(core::Config::ChestSettings, settings);
    return chest;
}

/// One scene's services over a data folder, as the game wires them.
class Rig {
public:
    explicit Rig(const fs::path& folder)
        : storage(std::make_shared<engine::SaveStorage>(engine::DataFolder(folder))),
          writer(std::make_shared<engine::BackgroundWriter>(engine::DataFolder(folder))) {
        auto all = testing_items::Configurations();
        for (auto chest :
             {ChestOf("Money.chest", {"150.money"}), ChestOf("Mixed.chest", {"150.money", "3.gems"}),
              ChestOf("Weapons.chest", {"Shotgun.weapon", "Carbine.weapon"}),
              ChestOf("Odd.chest", {"abc.money", "20.money", ".gems"})})
            all.push_back(chest);
        lookup = std::make_shared<core::PrefabConfigurationProvider>(std::move(all));
        auto facade = std::make_shared<inventory::InventoryItemFactoryFacade>(
            [this] { return std::static_pointer_cast<core::IInventoryItemFactory>(factory); });
        auto configuration =
            std::make_shared<core::PrefabConfigurationProviderFacade>([this] { return lookup; });
        inventory =
            std::make_shared<PlayerInventoryRepository>(bus, configuration, facade, storage, writer, clock);
        proxy = std::make_shared<PlayerInventoryRepositoryProxy>(inventory);
        factory = std::make_shared<inventory::InventoryItemFactory>(nullptr, lookup, proxy, lookup, bus);
        chests = std::make_shared<ChestRepository>(storage);
        payout = std::make_unique<ChestPayout>(chests, inventory, facade, lookup, bus, storage);
    }
    ~Rig() {
        payout.reset();
        factory.reset();
        proxy.reset();
        inventory.reset();
    }

    core::Chest Owned(const std::string& name, std::int32_t multiplier = 0) {
        core::Chest chest(engine::Guid::NewRandom(), name, core::DateTime::Today(), 1);
        EXPECT_TRUE(chests->SaveChest(chest));
        chest.SetMultiplier(multiplier);
        return chest;
    }
    float Money() { return inventory->GetPlayerInventoryData()->Money; }
    bool Has(const core::Chest& chest) { return static_cast<bool>(chests->GetSingleChest(chest.Guid())); }

    engine::Clock clock;
    std::shared_ptr<core::EventManager> bus = std::make_shared<core::EventManager>(clock);
    std::shared_ptr<engine::SaveStorage> storage;
    std::shared_ptr<engine::BackgroundWriter> writer;
    std::shared_ptr<core::PrefabConfigurationProvider> lookup;
    std::shared_ptr<PlayerInventoryRepository> inventory;
    std::shared_ptr<PlayerInventoryRepositoryProxy> proxy;
    std::shared_ptr<inventory::InventoryItemFactory> factory;
    std::shared_ptr<ChestRepository> chests;
    std::unique_ptr<ChestPayout> payout;
};

class Payout : public ::testing::Test {
protected:
    testing_io::TempFolder data;
};

TEST_F(Payout, MoneyAndGemsAreMultipliedCreditedAndTheChestRemovedInOneSaveWrite) {
    struct Case {
        const char* chest;
        std::int32_t multiplier;
        float money;
        float gems;
    };
    for (const Case c :
         {Case{"Money.chest", 0, 150, 0}, Case{"Money.chest", 3, 450, 0}, Case{"Mixed.chest", 1, 150, 3},
          Case{"Mixed.chest", 3, 450, 9}, Case{"Odd.chest", 0, 20, 0}}) {
        SCOPED_TRACE(std::string(c.chest) + " x" + std::to_string(c.multiplier));
        Rig rig(data.Path());
        const float money = rig.Money();
        const float gems = rig.inventory->GetPlayerInventoryData()->Gems;
        const core::Chest chest = rig.Owned(c.chest, c.multiplier);
        ASSERT_TRUE(rig.payout->Pay(chest));
        EXPECT_EQ(rig.Money(), money + c.money);
        EXPECT_EQ(rig.inventory->GetPlayerInventoryData()->Gems, gems + c.gems);
        EXPECT_FALSE(rig.Has(chest));
        EXPECT_TRUE(rig.storage->List(ChestPayout::kFolder).Value().empty()) << "no record left";

        // Read back by the next scene: it was written at once.
        Rig next(data.Path());
        EXPECT_EQ(next.Money(), money + c.money);
    }
}

TEST_F(Payout, AWeaponsOnlyChestGivesTheWeaponsAsOwnedItems) {
    Rig rig(data.Path());
    const core::Chest chest = rig.Owned("Weapons.chest");
    ASSERT_TRUE(rig.payout->Pay(chest));
    EXPECT_FALSE(rig.Has(chest));
    Rig next(data.Path());
    const auto save = next.inventory->GetPlayerInventoryData();
    EXPECT_TRUE(save->Inventory->Contains("Shotgun.weapon"));
    EXPECT_TRUE(save->Inventory->Contains("Carbine.weapon"));
}

TEST_F(Payout, ACollectedChestNeverPaysAgain) {
    Rig rig(data.Path());
    const core::Chest chest = rig.Owned("Money.chest");
    const float money = rig.Money();
    ASSERT_TRUE(rig.payout->Pay(chest));
    const auto again = rig.payout->Pay(chest);
    ASSERT_FALSE(again);
    EXPECT_EQ(again.Error().code, engine::ErrorCode::NotFound);
    EXPECT_EQ(rig.Money(), money + 150);
}

TEST_F(Payout, AFailedSaveWritePaysNothingAndKeepsTheChest) {
    Rig rig(data.Path());
    const core::Chest chest = rig.Owned("Money.chest");
    const float money = rig.Money();
    rig.payout->stepHook = [&](int step) {
        if (step == 1)
            rig.storage->InterruptWritesAfter(8);
    };
    EXPECT_FALSE(rig.payout->Pay(chest));
    rig.storage->InterruptWritesAfter(std::nullopt);
    EXPECT_EQ(rig.Money(), money);
    EXPECT_TRUE(rig.Has(chest));
    Rig next(data.Path());
    EXPECT_EQ(next.Money(), money);
    ASSERT_TRUE(next.payout->Pay(chest));
    EXPECT_EQ(next.Money(), money + 150);
}

// ----- processes that die during a payout --------------------------------------------------------

constexpr float kStartMoney = 1000;

/// A data folder with a player save of kStartMoney and one "Money.chest".
core::Chest Prepare(const fs::path& folder) {
    fs::remove_all(folder);
    fs::create_directories(folder);
    Rig rig(folder);
    rig.inventory->UpdateCoins(kStartMoney - rig.Money());
    return rig.Owned("Money.chest");
}

/// The child pays the chest; `die` may end it on the way (a step hook); the parent may kill it
/// after `killAfter` microseconds from the start of the payout. Returns, once the child is gone,
/// how long it ran from the start of the payout.
std::chrono::microseconds PayInChild(const fs::path& folder, const core::Chest& chest, int dieAtStep,
                                     std::optional<int> killAfter) {
    int ready[2];
    if (pipe(ready) != 0) {
        ADD_FAILURE() << "no pipe";
        return {};
    }
    const pid_t child = fork();
    if (child < 0) {
        ADD_FAILURE() << "no fork";
        return {};
    }
    if (child == 0) {
        close(ready[0]);
        Rig rig(folder);
        (void)rig.inventory->GetPlayerInventoryData();
        rig.payout->stepHook = [dieAtStep](int step) {
            if (step == dieAtStep)
                _exit(3);
        };
        const char go = 'g';
        (void)!write(ready[1], &go, 1);
        (void)rig.payout->Pay(chest);
        _exit(0);
    }
    close(ready[1]);
    char go = 0;
    (void)!read(ready[0], &go, 1);
    const auto started = std::chrono::steady_clock::now();
    close(ready[0]);
    if (killAfter) {
        if (*killAfter > 0)
            usleep(static_cast<useconds_t>(*killAfter));
        kill(child, SIGKILL);
    }
    int status = 0;
    waitpid(child, &status, 0);
    return std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - started);
}

/// After the next start settled what the child left: the chest and the old balance, or no chest
/// and the credit; never both, never neither. Returns whether the chest was paid.
bool ExpectWholeOrNothing(const fs::path& folder, const core::Chest& chest) {
    Rig rig(folder);
    rig.payout->Initialize();
    const bool paid = !rig.Has(chest);
    EXPECT_EQ(rig.Money(), paid ? kStartMoney + 150 : kStartMoney);
    EXPECT_TRUE(rig.storage->List(ChestPayout::kFolder).Value().empty()) << "every record settled";
    if (!paid) {
        // The chest that stayed still pays exactly once.
        EXPECT_TRUE(rig.payout->Pay(chest));
        EXPECT_EQ(rig.Money(), kStartMoney + 150);
    }
    return paid;
}

TEST_F(Payout, AProcessDyingAtEachStepLeavesAChestThatPaysExactlyOnce) {
    struct Case {
        int step;
        bool paid;
    };
    for (const Case c : {Case{1, false}, Case{2, true}, Case{3, true}, Case{0, true}}) {
        SCOPED_TRACE("dies at step " + std::to_string(c.step));
        const core::Chest chest = Prepare(data.Path());
        PayInChild(data.Path(), chest, c.step, std::nullopt);
        EXPECT_EQ(ExpectWholeOrNothing(data.Path(), chest), c.paid);
    }
}

TEST_F(Payout, ProcessesKilledAtRandomMomentsNeverPayTwiceNorLoseTheChest) {
    // How long a whole payout takes here, so that the kills fall before, inside and after it.
    const core::Chest timed = Prepare(data.Path());
    const auto whole = PayInChild(data.Path(), timed, 0, std::nullopt);
    std::mt19937 random(20261227);
    std::uniform_int_distribution<int> moment(0, static_cast<int>(whole.count()));
    int paid = 0;
    constexpr int kRuns = 40;
    for (int run = 0; run < kRuns; ++run) {
        SCOPED_TRACE(run);
        const core::Chest chest = Prepare(data.Path());
        PayInChild(data.Path(), chest, 0, moment(random));
        paid += ExpectWholeOrNothing(data.Path(), chest) ? 1 : 0;
    }
    RecordProperty("paid before the kill", paid);
}

}  // namespace
}  // namespace tarnwell::progress
