// The campaign's wave level booted headless from its own files as the program boots it: the
// player walked by a finger on the on-screen stick (the mouse as touch), then the heads-up display
// read as the player would through the first wave's countdown and start: the countdown, the kills
// and the wave count in the grid "Wave", the player's bar, points and money; and when the player
// dies the display goes and the stick is put away.

#include "actors/UnitActor.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/ui/OnScreenControls.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "tests/level/LevelRun.h"
#include "ui/hud/HealthBar.h"
#include "ui/hud/InGameUI.h"
#include "ui/hud/InGameUIStack.h"
#include "ui/hud/ProgressUiElement.h"
#include "ui/hud/StickController.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace tarnwell::scenario {
namespace {

using core::EventType;
using tarnwell_testing::LevelRun;

constexpr glm::ivec2 kScreen{1280, 720};

struct Hud {
    engine::GameObject* playerCanvas = nullptr;
    ui::InGameUIStack* stack = nullptr;
    engine::GameObject* controls = nullptr;
    engine::OnScreenJoystick* stick = nullptr;
    engine::GameObject* player = nullptr;
};

Hud FindHud(engine::World& world, level::LevelMapGenerator& generator) {
    Hud hud;
    for (auto* stack : world.FindObjectsOfType<ui::InGameUIStack>(true)) {
        hud.stack = stack;
        hud.playerCanvas = &stack->Owner();
    }
    for (auto* stick : world.FindObjectsOfType<engine::OnScreenJoystick>(true)) {
        hud.stick = stick;
        hud.controls = stick->Owner().Parent();
    }
    hud.player = generator.GetPlayer1();
    return hud;
}

// Errors of the run but the first start's missing progress file.
std::vector<std::string> Faults(const LevelRun& run) {
    std::vector<std::string> faults;
    for (const auto* line : run.Errors()) {
        if (line->text != "Error: Level Progress save file not found")
            faults.push_back(line->text);
    }
    return faults;
}

std::string ItemText(const Hud& hud, const std::string& name) {
    auto* item = dynamic_cast<ui::ProgressUiElement*>(hud.stack->FindItem(name));
    return item != nullptr && item->Text.Get() != nullptr ? item->Text->GetText() : "";
}

std::string PartText(engine::GameObject& player, const char* part) {
    for (auto* text : player.GetComponentsInChildren<engine::Text>(true)) {
        for (engine::GameObject* o = &text->Owner(); o != &player; o = o->Parent()) {
            if (o->Name().find(part) != std::string::npos)
                return o->ActiveInHierarchy() ? text->GetText() : "(hidden)";
        }
    }
    return "(none)";
}

TEST(CampaignWaveTest, TheStickWalksThePlayerAndTheDisplayCountsTheFirstWaveIn) {
    LevelRun run;
    engine::World& world = run.test.world;
    auto source = std::make_unique<engine::ScriptedInput>();
    engine::ScriptedInput& finger = *source;
    world.AddModule(std::make_unique<engine::Input>(std::move(source)));
    engine::UiSettings settings;
    settings.headlessScreenSize = kScreen;
    world.AddModule(std::make_unique<engine::UiSystem>(world, settings));
    ASSERT_TRUE(run.Open("Siege", "Citadel"));
    EXPECT_EQ(Faults(run), std::vector<std::string>{});

    Hud hud = FindHud(world, *run.Generator());
    ASSERT_NE(hud.stack, nullptr);
    ASSERT_NE(hud.stick, nullptr);
    ASSERT_NE(hud.player, nullptr);
    EXPECT_EQ(hud.stack->Grid->Owner().Name(), "Wave");
    ASSERT_NE(hud.playerCanvas->GetComponent<ui::InGameUI>(), nullptr);
    ASSERT_NE(hud.controls->GetComponent<ui::InGameUI>(), nullptr);
    EXPECT_NE(hud.stick->Owner().GetComponent<ui::StickController>(), nullptr);
    EXPECT_EQ(hud.stick->JoystickName(), "Movement");
    ASSERT_NE(hud.player->GetComponent<ui::HealthBar>(), nullptr);
    const auto* playerHud = hud.player->GetComponentInChildren<engine::Canvas>(true);
    ASSERT_NE(playerHud, nullptr);
    EXPECT_EQ(playerHud->GetRenderMode(), engine::RenderMode::ScreenSpaceOverlay);

    // A finger on the stick's centre pushes it to the right for a second: the player walks.
    run.test.Steps(2);
    const auto corners = engine::RectTransform::Of(hud.stick->Owner())->WorldCorners();
    // Overlay canvases stand centred on the screen.
    const float scale = hud.controls->GetComponent<engine::Canvas>()->ScaleFactor();
    const glm::vec2 centre = (glm::vec2(corners[0]) + glm::vec2(corners[2])) * 0.5f * scale +
                             glm::vec2(world.FindModule<engine::UiSystem>()->ScreenSize()) * 0.5f;
    const glm::vec3 before = hud.player->GetTransform().Position();
    finger.MouseMove(centre);
    finger.MouseButton(0, true, 1);
    for (int i = 0; i < 10; ++i) finger.MouseMove(centre + glm::vec2(12.0f * (i + 1), 0.0f), 2 + i);
    int pushed = 0;
    for (int i = 0; i < 60; ++i) {
        run.test.Steps(1);
        pushed = std::max(pushed, hud.stick->IsHeld() && hud.stick->Horizontal() > 0.5f ? 1 : 0);
    }
    finger.MouseButton(0, false);
    run.test.Steps(2);
    EXPECT_EQ(pushed, 1) << "the mouse held the stick";
    EXPECT_GT(glm::distance(before, hud.player->GetTransform().Position()), 1.0f);
    EXPECT_FALSE(hud.stick->IsHeld());

    // The first wave: note what the display shows every half second until it has started.
    std::set<std::string> countdowns, kills, waves;
    std::string points, money;
    for (int step = 0; step < 1000 && ItemText(hud, "WaveProgress").empty(); ++step) {
        run.test.Steps(1);
        if (step % 25 == 0)
            countdowns.insert(ItemText(hud, "WaveStartTimer"));
    }
    kills.insert(ItemText(hud, "Kills"));
    waves.insert(ItemText(hud, "WaveProgress"));
    // The level run shows the points and money every 5 s.
    run.test.Steps(300);
    points = PartText(*hud.player, "Points");
    money = PartText(*hud.player, "Wallet");
    // The count-down began while the player walked.
    for (const char* second : {"3", "2", "1"}) EXPECT_EQ(countdowns.count(second), 1u) << second;
    EXPECT_EQ(hud.stack->FindItem("WaveStartTimer"), nullptr) << "the countdown is taken off";
    EXPECT_EQ(kills, std::set<std::string>{"Kills: 0/2"});
    EXPECT_EQ(waves, std::set<std::string>{"Wave: 1/11"});
    EXPECT_EQ(points, "0");
    EXPECT_NE(money, "(hidden)");
    EXPECT_NE(money, "(none)");

    // The player falls: the display and the stick go.
    hud.player->GetComponent<actors::UnitActor>()->TakeDamage(1e9f);
    run.test.Steps(2);
    EXPECT_FALSE(hud.playerCanvas->GetComponent<engine::Canvas>()->Enabled());
    EXPECT_FALSE(hud.controls->GetComponent<engine::Canvas>()->Enabled());
    EXPECT_FALSE(hud.stick->Owner().ActiveSelf());
    EXPECT_EQ(world.GetClock().TimeScale(), 1.0f);
}

}  // namespace
}  // namespace tarnwell::scenario
