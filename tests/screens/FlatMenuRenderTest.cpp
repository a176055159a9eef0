// The flat main menu (chosen by its binding) with two chests in its bar, and the multiplayer
// lobby, drawn and left as "menu_flat.png" and "menu_lobby.png" in the temporary folder.

#include "engine/io/SaveStorage.h"
#include "progress/SavedRecords.h"
#include "tests/screens/MenuScenario.h"
#include "tests/support/Screenshot.h"

#include <gtest/gtest.h>

#include <set>

namespace tarnwell::screens {
namespace {

using testing::kScreenHeight;
using testing::kScreenWidth;
using testing::MenuScenario;

class FlatMenuRenderTest : public MenuScenario {
protected:
    std::unique_ptr<engine::GraphicsDevice> device =
        tarnwell_testing::HiddenDevice(kScreenWidth, kScreenHeight);

    void TearDown() override {
        MenuScenario::TearDown();
        device.reset();
    }
    /// The screen after a few frames, written out; the number of distinct colours in it.
    size_t Shot(const std::string& file) {
        Frames(10);
        const engine::Texture shot =
            tarnwell_testing::CaptureScreen(*render, kScreenWidth, kScreenHeight, file);
        std::set<std::uint32_t> colours;
        for (int y = 0; y < kScreenHeight; y += 7)
            for (int x = 0; x < kScreenWidth; x += 7) {
                const glm::u8vec4 c = shot.GetPixel(x, y);
                colours.insert((static_cast<std::uint32_t>(c.r >> 3) << 10) |
                               (static_cast<std::uint32_t>(c.g >> 3) << 5) |
                               static_cast<std::uint32_t>(c.b >> 3));
            }
        return colours.size();
    }
};

TEST_F(FlatMenuRenderTest, TheFlatMenuAndTheLobbyAreDrawn) {
    if (device == nullptr)
        GTEST_SKIP() << "no GL ES context here";
    BootWithInput(device.get());
    installers->Register("MainMenuSceneInstaller", &game::FlatMainMenuSceneInstaller);
    auto storage = world->AppScope().Resolve<engine::SaveStorage>();
    for (const char* name : {"RandomMoneyLow.chest", "RandomMoneyHigh.chest"}) {
        const core::Chest chest(engine::Guid::NewRandom(), name, core::DateTime::Today(), 1);
        ASSERT_TRUE(storage->Write({"chests", engine::SaveStorage::FileName(chest.Guid(), "chest")},
                                   progress::ChestRecord(), progress::StoredChest::Of(chest)));
    }
    // Through the intro, so that the chest bar has its thumbnails.
    world->LoadScene("SignIn");
    ASSERT_TRUE(UntilShown("MainMenu", "Play", 4000));
    EXPECT_GT(Shot("menu_flat.png"), 20u);

    OpenWithContext("Multiplayer");
    ASSERT_TRUE(UntilShown("Multiplayer", "Test Match", 4000));
    EXPECT_GT(Shot("menu_lobby.png"), 20u);
}

}  // namespace
}  // namespace tarnwell::screens
