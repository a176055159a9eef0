// A level lost and taken up again: the player talks Cop's conversation to its end, so that Kane's
// objective opens, then stands unarmed before three droids until they shoot it dead. The defeat
// dialog comes 2 s after the death; the player pays one of its three gems to revive, and the level
// is loaded again as it was saved: Cop's objective done and without its Cop, Kane there at once.

#include "actors/UnitActor.h"
#include "core/config/CleanName.h"
#include "core/contracts/actors/IInteractive.h"
#include "core/contracts/inventory/IPlayerInventoryRepository.h"
#include "core/saves/PlayerInventoryData.h"
#include "level/InteractiveObjective.h"
#include "level/LevelFailedContentStrategy.h"
#include "tests/level/LevelRun.h"
#include "ui/UiElementBase.h"
#include "ui/dialogs/ModalDialogController.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tarnwell::scenario {
namespace {

using core::EventType;
using tarnwell_testing::EmptyLevel;
using tarnwell_testing::LevelRun;

// The level is saved and opened under this one name, so both must use it.
constexpr const char* kLevel = "Ambush";

// Lays a 17 by 17 floor, rows and columns 6 to 22, with the player in its middle at (14, 14). The
// droids stand six rows away, in columns 12, 14 and 16, and the objectives lie between, four
// columns to either side. Every piece must stay on the floor's cells.
void SaveAmbush(LevelRun& run) {
    auto level = EmptyLevel(kLevel);
    for (int r = 6; r <= 22; ++r)
        for (int c = 6; c <= 22; ++c) level->Map().At(r, c) = "Default.terrain";
    level->Enemies().At(14, 14) = "PlayerCyberPunk.PlayerUnitActor";
    for (int c : {12, 14, 16}) level->Enemies().At(20, c) = "EnemyDroid.unitActor";
    level->Objectives().At(17, 10) = "Cop.objective";
    level->Objectives().At(17, 18) = "Kane.objective";
    run.Save(*level);
}

// Returns null when no objective has the id. The pointer is good only for the level now loaded, so
// it has to be looked up again after a reload.
level::InteractiveObjective* Find(engine::World& world, const std::string& id) {
    for (auto* objective : world.FindObjectsOfType<level::InteractiveObjective>()) {
        if (objective->Id() == id)
            return objective;
    }
    return nullptr;
}

// The whole conjunction is the condition of the ?: here, so an actor counts only if the name
// matches and it is not dead.
int Alive(engine::World& world, const std::string& name) {
    int count = 0;
    for (auto* actor : world.FindObjectsOfType<actors::UnitActor>())
        count += core::GetCleanName(&actor->Owner()) == name && !actor->IsDead() ? 1 : 0;
    return count;
}

// Null while there is no dialog controller, while it shows nothing, or while it shows another
// dialog, so the test can simply ask after each step.
level::LevelFailedContentStrategy* ShownDefeat(engine::World& world) {
    auto hosts = world.FindObjectsOfType<ui::ModalDialogController>();
    engine::GameObject* shown = hosts.empty() ? nullptr : hosts.front()->Instance();
    return shown != nullptr ? shown->GetComponent<level::LevelFailedContentStrategy>() : nullptr;
}

TEST(ReviveTest, ThePlayerShotDeadRevivesWithAGemIntoTheLevelAsSaved) {
    // No advertising network runs here, so the game offers no video.
    LevelRun run;
    engine::World& world = run.test.world;
    SaveAmbush(run);
    ASSERT_TRUE(run.Open(kLevel, "Tests"));
    run.test.Steps(3);
    auto inventory = world.ActiveScene()->Scope()->Resolve<core::IPlayerInventoryRepository>();
    // UpdateGems takes a change, not a total: a player with 1 gem is given 2 and one with 5 loses
    // 2, so either way it holds 3.
    inventory->UpdateGems(3.0f - inventory->GetPlayerInventoryData()->Gems);

    level::InteractiveObjective* cop = Find(world, "Objective1");
    ASSERT_NE(cop, nullptr);
    ASSERT_NE(cop->SpawnedObject(), nullptr);
    // Ends the talk directly through the interface, without walking the player there; this
    // completes the objective before the death.
    cop->SpawnedObject()->GetComponent<core::IInteractive>()->ConcludeInteraction();
    ASSERT_TRUE(cop->IsComplete());

    double diedAt = -1.0;
    run.bus->StartListening(EventType::PlayerDeath,
                            core::EventListener::FromClosure([&](const core::EventPayloadPtr&) {
                                // Keeps the first death's time; the negative start value also
                                // tells the loop below that none has come.
                                if (diedAt < 0.0)
                                    diedAt = world.GetClock().Time();
                            }));
    // The droids do the rest.
    for (int i = 0; i < 60 * 50 && diedAt < 0.0; ++i) run.test.Steps(1);
    ASSERT_GE(diedAt, 0.0) << "the droids did not kill the player within a minute";
    // By now the player's object may be removed or still lie there dead, and both are accepted.
    EXPECT_TRUE(run.Generator()->GetPlayer1() == nullptr ||
                run.Generator()->GetPlayer1()->GetComponent<actors::UnitActor>()->IsDead());

    level::LevelFailedContentStrategy* defeat = nullptr;
    double shownAt = 0.0;
    // 200 steps are 4 s at 50 steps a second, twice the delay expected, so a late dialog fails on
    // its time and not as missing.
    for (int i = 0; i < 200 && defeat == nullptr; ++i) {
        run.test.Steps(1);
        defeat = ShownDefeat(world);
        shownAt = world.GetClock().Time();
    }
    ASSERT_NE(defeat, nullptr);
    // The slack of 0.05 s is two and a half steps, as both times are only seen at whole steps.
    EXPECT_NEAR(shownAt - diedAt, 2.0, 0.05);

    // Home, gem revive, restart: no video.
    ui::UiElementBase* revive = nullptr;
    std::vector<std::string> verbs;
    engine::GameObject* panel = defeat->CommandPannel.Get();
    for (std::size_t i = 0; i < panel->ChildCount(); ++i) {
        if (auto* element = panel->Child(i).GetComponent<ui::UiElementBase>()) {
            // Gathered in the order of the panel's children, so the comparison below also fixes
            // the order of the buttons.
            verbs.push_back(element->Command()->Verb());
            if (verbs.back() == "GemRevive")
                revive = element;
        }
    }
    EXPECT_EQ(verbs, (std::vector<std::string>{"MainMenu", "GemRevive", "Replay"}));
    ASSERT_NE(revive, nullptr);
    // Noted before the click, so that exactly one further load can be told from none or several.
    const int loaded = run.loaded;
    revive->OnClick();
    for (int i = 0; i < 900 && run.loaded == loaded; ++i) run.test.Steps(1);
    ASSERT_EQ(run.loaded, loaded + 1) << "the level was not loaded again";
    run.test.Steps(5);

    // Resolved again from the scene now active, since the one held above came from the scope
    // before the reload.
    auto after = world.ActiveScene()->Scope()->Resolve<core::IPlayerInventoryRepository>();
    // Three gems less the one paid, so the payment has to survive the reload.
    EXPECT_EQ(after->GetPlayerInventoryData()->Gems, 2.0f);
    engine::GameObject* player = run.Generator()->GetPlayer1();
    ASSERT_NE(player, nullptr);
    EXPECT_FALSE(player->GetComponent<actors::UnitActor>()->IsDead());
    level::InteractiveObjective* copAgain = Find(world, "Objective1");
    level::InteractiveObjective* kane = Find(world, "Objective2");
    ASSERT_NE(copAgain, nullptr);
    ASSERT_NE(kane, nullptr);
    EXPECT_TRUE(copAgain->IsComplete());
    EXPECT_EQ(copAgain->SpawnedObject(), nullptr) << "Cop's objective is done: no Cop of its own";
    EXPECT_NE(kane->SpawnedObject(), nullptr);
    // All three droids stand again, as they were saved.
    EXPECT_EQ(Alive(world, "EnemyDroid.unitActor"), 3);
}

}  // namespace
}  // namespace tarnwell::scenario
