// The victory and defeat dialogs over the first campaign level, drawn off screen and left as
// "tarnwell_victory_dialog.png" and "tarnwell_defeat_dialog.png" in the temporary folder.

#include "core/contracts/actors/IInteractive.h"
#include "core/events/EventType.h"
#include "core/events/payloads/GameObjectEventPayload.h"
#include "core/prefabs/IGamePrefabRepository.h"
#include "engine/fx/WaypointIndicator.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Image.h"
#include "level/InteractiveObjective.h"
#include "tests/level/LevelRun.h"
#include "tests/support/Screenshot.h"

#include <gtest/gtest.h>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <functional>
#include <string>

namespace tarnwell::level {
namespace {

// Shared by the device, the render size and the captured picture. The tests also tell a real shot
// from the placeholder by this width.
constexpr int kWidth = 960;
constexpr int kHeight = 540;
// The dialogs' panel colour.
constexpr glm::vec3 kPanel{0.13f, 0.17f, 0.27f};

// Opens the first campaign level on a hidden device, lets the callback bring it to the wanted
// state and captures the screen afterwards. An ASSERT failing inside the callback leaves just the
// callback, so the picture is still taken.
engine::Texture Shoot(const std::function<void(tarnwell_testing::LevelRun&)>& end, const std::string& file) {
    std::unique_ptr<engine::GraphicsDevice> device = tarnwell_testing::HiddenDevice(kWidth, kHeight);
    // Without a device the callback does not run. The 1 by 1 texture then fails the width check, 1
    // against 960, before a pixel outside it is read.
    if (device == nullptr)
        return engine::Texture(1, 1);
    tarnwell_testing::EngineModules modules = tarnwell_testing::HeadlessRender();
    // Plain pointer: the device is declared before the run and so is destroyed after it.
    modules.device = device.get();
    modules.renderSize = glm::ivec2(kWidth, kHeight);
    tarnwell_testing::LevelRun run(false, modules);
    const auto first = run.levels->GetLevels().front();
    EXPECT_TRUE(run.Open(first->LevelName(), first->Zone()));
    end(run);
    return tarnwell_testing::CaptureScreen(*run.test.render, kWidth, kHeight, file);
}

// A point of the panel beside its contents: the left margin, half way up.
glm::vec3 PanelMargin(const engine::Texture& shot) {
    // Multiplies before dividing, since 27 / 100 alone is 0 in integers: 960 * 27 / 100 gives x =
    // 259, and y is 270. Dividing by 255 brings the channels to the 0 to 1 range of kPanel.
    return glm::vec3(shot.GetPixel(kWidth * 27 / 100, kHeight / 2)) / 255.0f;
}

TEST(LevelEndRenderTest, TheVictoryDialogStandsOverTheLevel) {
    const engine::Texture shot = Shoot(
        [](tarnwell_testing::LevelRun& run) {
            // The level's one objective: the Cop's conversation, concluded.
            run.test.Steps(3);
            // Exactly one objective is required, because concluding it has to end the level.
            auto objectives = run.test.world.FindObjectsOfType<InteractiveObjective>();
            ASSERT_EQ(objectives.size(), 1u);
            ASSERT_NE(objectives.front()->SpawnedObject(), nullptr);
            objectives.front()->SpawnedObject()->GetComponent<core::IInteractive>()->ConcludeInteraction();
            // LevelEndTest expects the victory dialog about five seconds after the last objective,
            // so seven leave time to spare.
            run.test.Seconds(7.0f);
        },
        "tarnwell_victory_dialog.png");
    ASSERT_EQ(shot.Width(), kWidth) << "no off-screen GL ES context";
    // The distance is taken over the three channels together, which leaves room for small
    // differences in drawing.
    EXPECT_LT(glm::distance(PanelMargin(shot), kPanel), 0.1f);
}

TEST(LevelEndRenderTest, TheDefeatDialogStandsOverTheLevel) {
    const engine::Texture shot = Shoot(
        [](tarnwell_testing::LevelRun& run) {
            // The death is announced on the bus without harming the player. The dialog is due
            // about two seconds later, within the 3.5 that follow.
            run.bus->TriggerEvent(core::EventType::PlayerDeath);
            run.test.Seconds(3.5f);
            // The objective's marker over the Cop has no picture of its own on screen: it shows
            // none rather than a blank square over the dialog.
            for (auto* image : run.test.world.FindObjectsOfType<engine::Image>())
                EXPECT_FALSE(image->Owner().Name() == "WaypointPicture" &&
                             image->Owner().ActiveInHierarchy() && !image->GetSprite().has_value());
        },
        "tarnwell_defeat_dialog.png");
    ASSERT_EQ(shot.Width(), kWidth) << "no off-screen GL ES context";
    EXPECT_LT(glm::distance(PanelMargin(shot), kPanel), 0.1f);
}

TEST(LevelEndRenderTest, ATargetOutOfSightIsMarkedAtTheScreenEdge) {
    // The findings are copied into these flags because the run, with the droid and its marker, is
    // destroyed before Shoot returns.
    bool marked = false;
    bool visible = false;
    bool offScreen = false;
    const engine::Texture shot = Shoot(
        [&](tarnwell_testing::LevelRun& run) {
            engine::Container& scope = *run.test.world.ActiveScene()->Scope();
            engine::GameObject* player = run.Generator()->GetPlayer1();
            // Forty units along the x axis from the player, which the check below expects to be
            // outside the picture.
            const glm::vec3 far = player->GetTransform().Position() + glm::vec3(40.0f, 0.0f, 0.0f);
            engine::GameObject* droid = scope.Resolve<core::IGamePrefabRepository>()->GetGameObject(
                "Droid.unitActor", far, glm::quat(1.0f, 0.0f, 0.0f, 0.0f), false);
            ASSERT_NE(droid, nullptr);
            run.bus->TriggerEvent(core::EventType::TargetAcquired,
                                  std::make_shared<const core::GameObjectEventPayload>(
                                      droid, nullptr, std::any(), nullptr, nullptr));
            run.test.Steps(2);
            const auto* marker = droid->GetComponentInChildren<engine::WaypointIndicator>(true);
            // The two lines below test this flag first, so a missing marker is not dereferenced.
            marked = marker != nullptr;
            visible = marked && marker->Visible();
            offScreen = marked && marker->OffScreen();
        },
        "tarnwell_waypoint_marker.png");
    // Checked before the flags: without a device they are all still false, and this message names
    // the cause.
    ASSERT_EQ(shot.Width(), kWidth) << "no off-screen GL ES context";
    ASSERT_TRUE(marked);
    EXPECT_TRUE(visible);
    EXPECT_TRUE(offScreen);
}

}  // namespace
}  // namespace tarnwell::level
