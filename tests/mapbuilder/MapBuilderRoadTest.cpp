// The map builder as a player uses it, through the desktop window's mouse and keyboard events:
// open the editor, pick templates from its panels and tap them onto cells, name the level and save
// it, then find it in the zones screen under its zone, play it to a win, and load it back into the
// editor. The player has finished the campaign, so the new zone and its level are open.

#include "core/contracts/actors/IInteractive.h"
#include "core/contracts/progress/ILevelRepository.h"
#include "core/levels/LevelProgress.h"
#include "engine/scene/Transform.h"
#include "level/InteractiveObjective.h"
#include "mapbuilder/LevelNameDialogContentStrategy.h"
#include "mapbuilder/LevelSettingsContentStrategy.h"
#include "mapbuilder/LoadLevelContentStrategy.h"
#include "mapbuilder/MapToolBuild2.h"
#include "progress/LevelProgressRecord.h"
#include "tests/support/RoadScenario.h"
#include "ui/UiElementBase.h"

#include <gtest/gtest.h>

#include <fstream>

namespace tarnwell::mapbuilder {
namespace {

using core::GridObjectCategory;
namespace fs = std::filesystem;
using screens::testing::kScreenHeight;

class MapBuilderRoadTest : public tarnwell_testing::RoadScenario {
protected:
    /// Every built-in level completed, as a player who finished the campaign has them.
    void FinishCampaign() {
        fs::create_directories(DataPath());
        for (const auto& entry : fs::directory_iterator(root / "Zones")) {
            core::LevelProgress progress;
            progress.Name = entry.path().stem().string();
            progress.starsAwarded = 3;
            progress.lastCompletedOn = "2026-12-01T10:00:00.0000000Z";
            auto bytes = progress::EncodeLevelProgress(progress);
            ASSERT_TRUE(bytes);
            std::ofstream(DataPath() / (progress.Name + ".levelprogress"), std::ios::binary)
                .write(reinterpret_cast<const char*>(bytes.Value().data()),
                       static_cast<std::streamsize>(bytes.Value().size()));
        }
    }
    [[nodiscard]] std::shared_ptr<MapToolBuild2> Tool() const {
        return world->ActiveScene()->Scope()->TryResolve<MapToolBuild2>();
    }
    bool won = false;

    /// The label of the first template of the kind whose label holds `part` and whose button the
    /// panel shows as it opens; "" for none.
    std::string OnScreenTemplate(const std::string& kind, const std::string& part) {
        TapTab(kind);
        std::string label;
        for (ui::UiElementBase* element : world->FindObjectsOfType<ui::UiElementBase>()) {
            const engine::GameObject* panel = element->Owner().Parent();
            if (panel == nullptr || panel->Name() != kind || element->Verb().find(part) == std::string::npos)
                continue;
            const glm::ivec2 at = WindowPointOf(element->Owner());
            const engine::GameObject* hit = ui->Raycast(glm::vec2(at.x, kScreenHeight - 1 - at.y));
            if (hit != nullptr && (hit == &element->Owner() || hit->Parent() == &element->Owner())) {
                label = element->Verb();
                break;
            }
        }
        TapTab(kind);
        return label;
    }
};

TEST_F(MapBuilderRoadTest, ALevelMadeByTapsIsSavedListedUnderItsZonePlayedToAWinAndLoadedBack) {
    FinishCampaign();
    BootWithInput();
    OpenWithContext("MapBuilder2");
    ASSERT_TRUE(UntilShown("MapBuilder2", "Terrain", 4000));

    // A floor of 3 x 3 tiles, the player in its middle, a crate and the officer to talk to; two
    // enemies on tiles of their own, beyond their alert radius, so the talk is not cut short.
    Pick("Terrain", "Default");
    for (int row = 13; row <= 15; ++row)
        for (int column = 13; column <= 15; ++column) TapCell(row, column);
    TapCell(4, 4);
    TapCell(4, 24);
    Pick("PlayerUnitActor", "PlayerCyberPunk");
    TapCell(14, 14);
    Pick("UnitActor", "EnemyHuman");
    TapCell(4, 4);
    TapCell(4, 24);
    // The crate the panel shows on the screen (a long panel runs off its top and bottom).
    const std::string crate = OnScreenTemplate("GameObject", "Crate");
    ASSERT_FALSE(crate.empty());
    Pick("GameObject", crate);
    TapCell(15, 13);
    Pick("Objective", "Cop");
    TapCell(15, 15);
    const auto tool = Tool();
    ASSERT_NE(tool, nullptr);
    for (int row = 13; row <= 15; ++row)
        for (int column = 13; column <= 15; ++column)
            EXPECT_NE(tool->GetObject(GridObjectCategory::Terrain, row, column), nullptr)
                << row << ", " << column;
    EXPECT_NE(tool->GetObject(GridObjectCategory::UnitActor, 14, 14), nullptr);
    EXPECT_NE(tool->GetObject(GridObjectCategory::UnitActor, 4, 4), nullptr);
    EXPECT_NE(tool->GetObject(GridObjectCategory::GameObject, 15, 13), nullptr);
    EXPECT_NE(tool->GetObject(GridObjectCategory::Objective, 15, 15), nullptr);

    // The level's camera, player controller, environment and sky from the settings dialog.
    Command("Settings");
    Frames(40);
    auto* settings = Shown<LevelSettingsContentStrategy>();
    ASSERT_NE(settings, nullptr);
    Choose(*settings->cameraDropDown.Get(), "GameCamera.camera");
    Choose(*settings->playerControllerDropDown.Get(), "AutoShoot.playerController");
    ClickObject(settings->submitButton.Get()->Owner());
    EXPECT_EQ(Shown<LevelSettingsContentStrategy>(), nullptr) << settings->Refusal();
    EXPECT_EQ(tool->Level()->Camera(), "GameCamera.camera");

    // Named and saved through the name dialog.
    Command("Export");
    Frames(40);  // the rest of the dialog's slide
    auto* name = Shown<LevelNameDialogContentStrategy>();
    ASSERT_NE(name, nullptr);
    TypeInto(name->LevelName.Get()->Owner(), "My First Level");
    TypeInto(name->ZoneName.Get()->Owner(), "Custom");
    ClickObject(name->submitButton.Get()->Owner());
    EXPECT_EQ(Shown<LevelNameDialogContentStrategy>(), nullptr) << name->Refusal();
    EXPECT_TRUE(fs::exists(DataPath() / "My First Level.level"));

    // Home by the last command, scrolled into view with the wheel; the zones screen lists the
    // zone, and its one level starts and plays.
    WheelDownOverCommands(8);
    Command("Main Menu");
    ASSERT_TRUE(UntilShown("MainMenu", "Play", 4000));
    Click("Play");
    ASSERT_TRUE(UntilShown("Zones", "Custom"));
    Click("Custom");
    ASSERT_TRUE(UntilScene("Level")) << Where();
    ASSERT_NE(Scenes().SceneContext()->CurrentLevel(), nullptr);
    EXPECT_EQ(Scenes().SceneContext()->CurrentLevel()->LevelName(), "My First Level");
    bool died = false;
    world->AppScope().Resolve<core::IEventManager>()->StartListening(
        core::EventType::PlayerDeath,
        core::EventListener::FromClosure([&died](const core::EventPayloadPtr&) { died = true; }));
    Frames(120);
    EXPECT_NE(world->FindWithTag("Player"), nullptr);

    // The officer heard out: the level is won.
    level::InteractiveObjective* talk = nullptr;
    Until(
        [&] {
            talk = world->FindObjectOfType<level::InteractiveObjective>();
            return talk != nullptr && talk->SpawnedObject() != nullptr;
        },
        300);
    ASSERT_NE(talk, nullptr);
    ASSERT_NE(talk->SpawnedObject(), nullptr);
    world->AppScope().Resolve<core::IEventManager>()->StartListening(
        core::EventType::LevelComplete,
        core::EventListener::FromClosure([this](const core::EventPayloadPtr&) { won = true; }));
    talk->SpawnedObject()->GetComponent<core::IInteractive>()->ConcludeInteraction();
    EXPECT_TRUE(talk->IsComplete());
    EXPECT_TRUE(Until([this] { return won; }, 600)) << "the level is won";
    EXPECT_FALSE(died) << "the player died";
    Frames(120);
    EXPECT_EQ(world->ActiveSceneName(), "Level");

    // Back in the editor, the saved level loads into it with every template in its cell.
    navigations.clear();
    SetContext("MapBuilder2");
    world->LoadScene("MapBuilder2");
    ASSERT_TRUE(UntilShown("MapBuilder2", "Terrain", 4000));
    Command("Load lvl");
    Frames(40);
    auto* load = Shown<LoadLevelContentStrategy>();
    ASSERT_NE(load, nullptr);
    ASSERT_NO_FATAL_FAILURE(Choose(*load->zoneDropDown.Get(), "Custom"));
    ClickObject(load->submitButton.Get()->Owner());
    EXPECT_EQ(Shown<LoadLevelContentStrategy>(), nullptr) << load->Refusal();
    ASSERT_EQ(Tool()->Level()->LevelName(), "My First Level");
    EXPECT_EQ(Tool()->GetObject(GridObjectCategory::UnitActor, 14, 14)->Name(),
              "PlayerCyberPunk.PlayerUnitActor");
    EXPECT_EQ(Tool()->GetObject(GridObjectCategory::GameObject, 15, 13)->Name(), crate + ".gameObject");
    EXPECT_EQ(Tool()->GetObject(GridObjectCategory::Objective, 15, 15)->Name(), "Cop.objective");
    EXPECT_NE(Tool()->GetObject(GridObjectCategory::Terrain, 13, 15), nullptr);
}

}  // namespace
}  // namespace tarnwell::mapbuilder
