// The level event handler in the real "Level" scene: the alerts, the rewards stored at every load,
// the target marker, the spin of dropped items and the end of its work at the level's exit.

#include "core/contracts/inventory/InventoryDropContext.h"
#include "core/contracts/progress/IRewardRepository.h"
#include "core/events/payloads/DialogPayload.h"
#include "core/events/payloads/GameObjectEventPayload.h"
#include "core/prefabs/IGamePrefabRepository.h"
#include "engine/fx/WaypointIndicator.h"
#include "inventory/wielded/ItemAnimation.h"
#include "level/LevelEventHandler.h"
#include "level/WaveObjectivePayload.h"
#include "tests/level/LevelRun.h"

#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include <string>
#include <vector>

namespace tarnwell::level {
namespace {

using core::EventType;
using tarnwell_testing::EmptyLevel;
using tarnwell_testing::LevelRun;

// Shared setup for the tests that need a running scene. Constructing it only saves the level and
// begins recording alerts, so a test must call Open before it uses Scope, Make or Rewards.
class HandledLevel {
public:
    static constexpr const char* kLevel = "Handled";

    HandledLevel() {
        auto level = EmptyLevel(kLevel);
        // Rows and columns 12 to 16 give 25 tiles of ground around cell 14,14, the middle of the
        // grid's 0 to 28, where the player stands.
        for (int r = 12; r <= 16; ++r)
            for (int c = 12; c <= 16; ++c) level->Map().At(r, c) = "Default.terrain";
        level->Enemies().At(14, 14) = "PlayerCyberPunk.PlayerUnitActor";
        run.Save(*level);
        // Listening starts before any Open, so alerts raised during a load are recorded too. The
        // closure keeps this, so the fixture must stay where it was constructed. A payload that is
        // not a DialogPayload is skipped.
        run.bus->StartListening(
            EventType::ShowOverlayDialog,
            core::EventListener::FromClosure([this](const core::EventPayloadPtr& payload) {
                if (const auto* alert = dynamic_cast<const core::DialogPayload*>(payload.get()))
                    alerts.push_back(alert->Message);
            }));
    }
    // Logged errors fail the test without stopping it; the returned flag lets the caller's
    // ASSERT_TRUE stop it when the level did not open.
    bool Open() {
        const bool opened = run.Open(kLevel, "Tests");
        for (const auto* line : run.Errors()) ADD_FAILURE() << line->text;
        return opened;
    }
    // Looks up the active scene on each call, so after a second Open it reaches the new scene's
    // container and not a stale one.
    engine::Container& Scope() const { return *run.test.world.ActiveScene()->Scope(); }
    engine::GameObject& Make(const std::string& name, const glm::vec3& at) {
        // The quaternion takes w first, so 1, 0, 0, 0 means no rotation.
        engine::GameObject* made = Scope().Resolve<core::IGamePrefabRepository>()->GetGameObject(
            name, at, glm::quat(1.0f, 0.0f, 0.0f, 0.0f), false);
        // The result is returned by reference, so a missing template has to throw here.
        if (made == nullptr)
            throw std::runtime_error("no template " + name);
        return *made;
    }
    // The tests check the effect right after this returns, without stepping a frame, so they rely
    // on the bus calling its listeners within TriggerEvent.
    void Raise(EventType kind, engine::GameObject& object, std::any context = {}) {
        run.bus->TriggerEvent(kind, std::make_shared<const core::GameObjectEventPayload>(
                                        &object, nullptr, std::move(context), nullptr, nullptr));
    }
    [[nodiscard]] std::vector<std::string> Rewards() const {
        std::vector<std::string> names;
        auto stored =
            Scope().Resolve<core::IRewardRepository>()->GetRewardsOfType(core::RewardType::AdRewarded);
        for (const auto& reward : stored.Value()) names.push_back(reward.PrefabName());
        // Sorting makes the comparison independent of the repository's order. Duplicates stay,
        // which is how a second load shows up.
        std::sort(names.begin(), names.end());
        return names;
    }

    LevelRun run;
    std::vector<std::string> alerts;
};

TEST(LevelEventHandlerTest, TheAlertOfAWavesStartReadsItsTitleAndMessage) {
    struct Case {
        std::string title, name, message, alert;
    };
    // An empty title falls back to "Wave " and the name. A message adds a line break after the
    // heading and another after itself; without one the heading stands alone, so "", "3", "" gives
    // "Wave 3".
    const std::vector<Case> cases = {
        {"Wield a weapon...", "1", "Destroy the crates!", "Wield a weapon...\nDestroy the crates!\n"},
        {"", "3", "", "Wave 3"},
        {"", "2", "Kill them all", "Wave 2\nKill them all\n"},
        {"Boss", "4", "", "Boss"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(LevelEventHandler::WaveStartText(c.title, c.name, c.message), c.alert);
    }
}

TEST(LevelEventHandlerTest, AWavesCompletionAlertsItsMessageOrTheDefault) {
    HandledLevel level;
    ASSERT_TRUE(level.Open());
    for (const std::string message : {"Boss Defeated!", ""}) {
        auto wave = std::make_shared<WaveObjectivePayload>();
        wave->Message = message;
        level.run.bus->TriggerEvent(EventType::ObjectiveWaveComplete, wave);
    }
    EXPECT_EQ(level.alerts, (std::vector<std::string>{"Boss Defeated!", "Wave complete!"}));
}

TEST(LevelEventHandlerTest, EveryLoadStoresTheTwoRewardsOfAVideo) {
    HandledLevel level;
    ASSERT_TRUE(level.Open());
    EXPECT_EQ(level.Rewards(), (std::vector<std::string>{"3.gems", "500.money"}));
    ASSERT_TRUE(level.Open());
    // The second load adds its pair to the first, so the stored rewards outlive the scene that
    // stored them.
    EXPECT_EQ(level.Rewards(), (std::vector<std::string>{"3.gems", "3.gems", "500.money", "500.money"}));
}

TEST(LevelEventHandlerTest, ATargetGetsAMarkerUnlessItIsThePlayerAndLosesItWhenLost) {
    HandledLevel level;
    ASSERT_TRUE(level.Open());
    engine::GameObject& player = level.Make("Droid.unitActor", {13.0f, 0.0f, 13.0f});
    // Both actors come from the same template, so this name is what marks one as the player.
    player.SetName("xPLAYERx");
    level.Raise(EventType::TargetAcquired, player);
    EXPECT_EQ(player.GetComponentInChildren<engine::WaypointIndicator>(true), nullptr);

    engine::GameObject& droid = level.Make("Droid.unitActor", {15.0f, 0.0f, 15.0f});
    level.Raise(EventType::TargetAcquired, droid);
    auto* marker = droid.GetComponentInChildren<engine::WaypointIndicator>(true);
    ASSERT_NE(marker, nullptr);
    EXPECT_TRUE(marker->MarkerEnabled());
    EXPECT_EQ(marker->offScreen.colour, glm::vec4(1.0f, 0.0f, 0.0f, 1.0f));
    level.Raise(EventType::TargetLost, droid);
    EXPECT_FALSE(marker->MarkerEnabled());
    // Acquired again, the same marker comes back.
    level.Raise(EventType::TargetAcquired, droid);
    EXPECT_TRUE(marker->MarkerEnabled());
    // Losing the target only switches the marker off; a count of one shows that reacquiring did
    // not add a second.
    EXPECT_EQ(droid.GetComponentsInChildren<engine::WaypointIndicator>(true).size(), 1u);
}

TEST(LevelEventHandlerTest, DiscardedItemsAndDroppedWeaponsSpin) {
    HandledLevel level;
    ASSERT_TRUE(level.Open());
    struct Case {
        const char* name;
        core::InventoryDropContext context;
        bool spins;
    };
    // A discarded item spins whatever it is, an inventory drop only if it is a weapon, and loot
    // not even then.
    const std::vector<Case> cases = {
        {"Medkit.resource", core::InventoryDropContext::Discarded, true},
        {"Rifle.weapon", core::InventoryDropContext::InventoryDrop, true},
        {"Medkit.resource", core::InventoryDropContext::InventoryDrop, false},
        {"Rifle.weapon", core::InventoryDropContext::Loot, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        engine::GameObject& dropped = level.run.test.world.CreateGameObject(c.name);
        level.Raise(EventType::OnDropInventoryItem, dropped, c.context);
        auto* spin = dropped.GetComponent<inventory::ItemAnimation>();
        // Also covers the cases that must not spin, where the pointer is null and the checks below
        // are skipped.
        ASSERT_EQ(spin != nullptr, c.spins);
        if (spin != nullptr) {
            EXPECT_EQ(spin->spinRate, 50.0f);
            EXPECT_EQ(spin->bounceAmount, 0.0f);
        }
    }
}

TEST(LevelEventHandlerTest, AfterThePlayersDeathItAnswersNothing) {
    HandledLevel level;
    ASSERT_TRUE(level.Open());
    level.run.bus->TriggerEvent(EventType::PlayerDeath);
    engine::GameObject& droid = level.Make("Droid.unitActor", {15.0f, 0.0f, 15.0f});
    level.Raise(EventType::TargetAcquired, droid);
    EXPECT_EQ(droid.GetComponentInChildren<engine::WaypointIndicator>(true), nullptr);
    // The message is left empty, which on a living handler would raise the default "Wave
    // complete!".
    auto wave = std::make_shared<WaveObjectivePayload>();
    level.run.bus->TriggerEvent(EventType::ObjectiveWaveComplete, wave);
    // Searches for that one text instead of expecting an empty list, so an alert raised by the
    // death itself would not fail the test.
    EXPECT_TRUE(std::find(level.alerts.begin(), level.alerts.end(), "Wave complete!") == level.alerts.end());
}

}  // namespace
}  // namespace tarnwell::level
