// The store and loadout screens and the main menu's two views drawn off screen at a phone's
// portrait size and left as PNGs in the temporary folder ("tarnwell_store.png",
// "tarnwell_loadout.png", "tarnwell_menu_store.png", "tarnwell_menu_loadout.png"): each shows its
// buttons over the dark backdrop, not an empty screen; the main menu's loadout view with the wheel
// turned to the blade just equipped.

#include "core/commands/EquipItemCommand.h"
#include "engine/render/GraphicsDevice.h"
#include "screens/ThreeDimentionalMainMenu.h"
#include "tests/screens/StoreScenario.h"
#include "tests/support/Screenshot.h"

#include <gtest/gtest.h>

#include <set>

namespace tarnwell::screens {
namespace {

constexpr int kWidth = 540;
constexpr int kHeight = 960;

class StoreViewsRenderTest : public testing::StoreScenario {
protected:
    std::unique_ptr<engine::GraphicsDevice> device;
    engine::RenderSystem* render = nullptr;

    void TearDown() override {
        StoreScenario::TearDown();
        device.reset();
    }
    /// The scene booted as the program shows it, drawn by a real device.
    bool OpenDrawn(const std::string& scene, const std::string& verb) {
        device = tarnwell_testing::HiddenDevice(kWidth, kHeight);
        if (device == nullptr)
            return false;
        WriteSave(PistolOnly(9000));
        Boot();
        render = &world->AddModule(
            std::make_unique<engine::RenderSystem>(device.get(), glm::ivec2(kWidth, kHeight)));
        ui = &world->AddModule(std::make_unique<engine::UiSystem>(*world));
        // Through the intro, which renders the thumbnails the buttons show.
        world->LoadScene("SignIn");
        if (!UntilShown("MainMenu", "Play", 4000))
            return false;
        if (scene != "MainMenu") {
            auto to = std::make_shared<core::NavigationEventParameter>();
            to->Scene = scene;
            world->AppScope().Resolve<core::IEventManager>()->TriggerEvent(core::EventType::Navigate, to);
        }
        return UntilShown(scene, verb, 4000);
    }
    /// The distinct colours of a coarse sample: an empty screen has one or two.
    [[nodiscard]] size_t Colours(const engine::Texture& shot) const {
        std::set<std::uint32_t> seen;
        for (int y = 0; y < kHeight; y += 8) {
            for (int x = 0; x < kWidth; x += 8) {
                const glm::u8vec4 p = shot.GetPixel(x, y);
                seen.insert((p.r >> 4) << 8 | (p.g >> 4) << 4 | (p.b >> 4));
            }
        }
        return seen.size();
    }
    engine::Texture Shot(const char* file) {
        Frames(10);
        return tarnwell_testing::CaptureScreen(*render, kWidth, kHeight, file);
    }
};

TEST_F(StoreViewsRenderTest, TheStoreScreenIsDrawn) {
    if (!OpenDrawn("Store", "Main Menu"))
        GTEST_SKIP() << "no off-screen GL ES context";
    EXPECT_GT(Colours(Shot("tarnwell_store.png")), 8u);
}

TEST_F(StoreViewsRenderTest, TheLoadoutScreenIsDrawn) {
    if (!OpenDrawn("Loadout", "Main Menu"))
        GTEST_SKIP() << "no off-screen GL ES context";
    EXPECT_GT(Colours(Shot("tarnwell_loadout.png")), 8u);
}

TEST_F(StoreViewsRenderTest, TheMainMenusStoreAndLoadoutViewsAreDrawn) {
    if (!OpenDrawn("MainMenu", "Play"))
        GTEST_SKIP() << "no off-screen GL ES context";
    auto menu = SceneService<ThreeDimentionalMainMenu>();
    menu->ShowStoreView();
    EXPECT_GT(Colours(Shot("tarnwell_menu_store.png")), 8u);
    menu->GetBackCommand()->Execute(nullptr);  // as "Back": the loadout is reached from the main view
    menu->ShowLoadoutView();
    Frames(2);  // the layout "Back" replaced is gone
    // Equipping the blade turns the wheel around the character to it.
    ui::UiElementBase* blade = ButtonFor<core::EquipItemCommand>("EquipItem", "Sword.weapon");
    ASSERT_NE(blade, nullptr);
    auto equip = std::dynamic_pointer_cast<core::EquipItemCommand>(blade->Command());
    equip->Execute(equip->Context());  // this world has no pointer input
    Frames(60);
    EXPECT_GT(Colours(Shot("tarnwell_menu_loadout.png")), 8u);
}

}  // namespace
}  // namespace tarnwell::screens
