// The main menu with a chest in its bar, its opening dialog and its item dialog, drawn off screen
// at a phone's 16:9 and left as "tarnwell_chest_bar.png", "tarnwell_chest_dialog.png" and
// "tarnwell_chest_items.png" in the temporary folder; the menu's rewards and achievements as
// "tarnwell_rewards.png".

#include "engine/render/RenderSystem.h"
#include "engine/ui/UiSystem.h"
#include "progress/ChestItemContentStrategy.h"
#include "progress/ChestOpenContentStrategy.h"
#include "progress/PlayerStatisticsRepository.h"
#include "progress/RewardsRepository.h"
#include "progress/SavedRecords.h"
#include "tests/game/GameScenario.h"
#include "tests/support/RoadScenario.h"
#include "tests/support/Screenshot.h"
#include "ui/UiElementBase.h"

#include <gtest/gtest.h>

namespace tarnwell::screens {
namespace {

namespace fs = std::filesystem;

// Walks the booted game through its menu and saves the screen as an image at each stage. Saved
// data is written into the storage before "SignIn" is loaded, so the menu is built with it in
// place. Each test then steps the world until the awaited button exists, and lets some more steps
// pass before a shot. Buttons are worked by executing their commands, not by pointer input. The
// assertions cover which elements appear and one picture's width; what the pictures show is left
// to the eye.
constexpr int kWidth = 1280;
constexpr int kHeight = 720;

class ChestRenderTest : public game::testing::GameScenario {
protected:
    // Null where no hidden context can be made; the tests then skip before anything is booted.
    std::unique_ptr<engine::GraphicsDevice> device = tarnwell_testing::HiddenDevice(kWidth, kHeight);
    // Not owned: the world holds the module. Null until BootDrawn has run, so Shot must come after
    // it.
    engine::RenderSystem* render = nullptr;

    void SetUp() override {
        GameScenario::SetUp();
        // Files already in the folder win over the source assets; without skip_existing the copy
        // would throw on the first one that exists.
        fs::copy(game::testing::SourceAssets(), root,
                 fs::copy_options::recursive | fs::copy_options::skip_existing);
    }
    // Gives the first active element with the verb, or null, which the waiting loops rely on. Look
    // it up again after a scene change instead of keeping the pointer.
    [[nodiscard]] ui::UiElementBase* Button(const std::string& verb) const {
        for (auto* element : world->FindObjectsOfType<ui::UiElementBase>())
            if (element->Verb() == verb && element->Owner().ActiveInHierarchy())
                return element;
        return nullptr;
    }
    template <class T>
    [[nodiscard]] T* Dialog() const {
        return tarnwell_testing::ShownDialog<T>(*world);
    }
    /// The game over the off-screen device.
    void BootDrawn() {
        Boot();
        render = &world->AddModule(
            std::make_unique<engine::RenderSystem>(device.get(), glm::ivec2(kWidth, kHeight)));
        world->AddModule(std::make_unique<engine::UiSystem>(*world));
    }
    engine::Texture Shot(const std::string& file) {
        return tarnwell_testing::CaptureScreen(*render, kWidth, kHeight, file);
    }
};

TEST_F(ChestRenderTest, TheChestBarAndTheChestDialogsReadOnAPhoneScreen) {
    if (device == nullptr)
        GTEST_SKIP() << "no off-screen GL ES context";
    BootDrawn();
    auto storage = world->AppScope().Resolve<engine::SaveStorage>();
    // A chest whose hour of waiting starts with the first tap.
    const core::Chest chest(engine::Guid::NewRandom(), "RandomMoneyMedium.chest", {}, 3600);
    ASSERT_TRUE(storage->Write({"chests", engine::SaveStorage::FileName(chest.Guid(), "chest")},
                               progress::ChestRecord(), progress::StoredChest::Of(chest)));
    // Through the intro, as the player comes: it renders the thumbnails the dialogs show.
    world->LoadScene("SignIn");
    // The button can exist while the loading screen still covers it, so all three conditions have
    // to hold. The cap of 4000 steps turns a menu that never comes into a failed assertion instead
    // of a hang.
    for (int i = 0;
         i < 4000 && (world->ActiveSceneName() != "MainMenu" || Button("Open Chest") == nullptr || Loading());
         ++i)
        Steps(1);
    ASSERT_NE(Button("Open Chest"), nullptr);
    ASSERT_FALSE(Loading()) << "the bar, not the loading screen over it";
    Steps(10);
    Shot("tarnwell_chest_bar.png");

    Button("Open Chest")->Command()->Execute(std::any());
    for (int i = 0; i < 20 && Dialog<progress::ChestOpenContentStrategy>() == nullptr; ++i) Steps(1);
    ASSERT_NE(Dialog<progress::ChestOpenContentStrategy>(), nullptr);
    Steps(5);
    Shot("tarnwell_chest_dialog.png");

    auto* opening = Dialog<progress::ChestOpenContentStrategy>();
    core::DateTime now = core::DateTime::UtcNow();
    // The closure refers to the local, so assigning `now` moves the dialog's clock and the hour
    // passes without real waiting.
    opening->Now = [&now] { return now; };
    Button("Open")->Command()->Execute(std::any());
    now = now.AddSeconds(1);
    Steps(3);
    Shot("tarnwell_chest_countdown.png");
    // 3601 seconds have now passed since the tap, one more than the chest's 3600, so the wait is
    // over.
    now = now.AddSeconds(3600);
    Steps(3);
    ASSERT_NE(opening->OpenButton(), nullptr);
    opening->OpenChest();
    Steps(8);
    Shot("tarnwell_chest_opening.png");
    for (int i = 0; i < 80 && Dialog<progress::ChestItemContentStrategy>() == nullptr; ++i) Steps(1);
    ASSERT_NE(Dialog<progress::ChestItemContentStrategy>(), nullptr);
    Steps(5);
    const engine::Texture items = Shot("tarnwell_chest_items.png");
    EXPECT_EQ(items.Width(), kWidth);
}

TEST_F(ChestRenderTest, TheRewardsAndAchievementsReadBesideTheCharacter) {
    if (device == nullptr)
        GTEST_SKIP() << "no off-screen GL ES context";
    BootDrawn();
    auto storage = world->AppScope().Resolve<engine::SaveStorage>();
    progress::RewardsRepository rewards(storage);
    // Two rewards share a template and one differs, so the menu has both a repeated and a single
    // offer to draw.
    for (const char* name : {"500.money", "500.money", "3.gems"})
        ASSERT_TRUE(rewards.SaveReward(core::Reward(engine::Guid::NewRandom(), name, core::DateTime::UtcNow(),
                                                    core::RewardType::AdRewarded)));
    core::PlayerStatistics statistics;
    // Enough points for the rank "Captain", whose button the loop below waits for.
    statistics.Points = 2500;
    progress::PlayerStatisticsRepository(world->AppScope().Resolve<core::IEventManager>(), storage)
        .SaveStatistics(std::make_shared<core::PlayerStatistics>(statistics));
    world->LoadScene("SignIn");
    for (int i = 0; i < 4000 && (world->ActiveSceneName() != "MainMenu" || Button("Captain") == nullptr); ++i)
        Steps(1);
    ASSERT_NE(Button("Instant Reward"), nullptr);
    ASSERT_NE(Button("Captain"), nullptr);
    Steps(10);
    Shot("tarnwell_rewards.png");
}

}  // namespace
}  // namespace tarnwell::screens
