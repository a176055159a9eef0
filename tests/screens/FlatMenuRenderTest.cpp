// The flat main menu (chosen by its binding) with two chests in its bar, and the multiplayer
// lobby, drawn and left as "menu_flat.png" and "menu_lobby.png" in the temporary folder.

#include "engine/io/SaveStorage.h"
#include "progress/SavedRecords.h"
#include "tests/screens/MenuRenderScenario.h"

#include <gtest/gtest.h>

namespace tarnwell::screens {
namespace {

using testing::kScreenHeight;
using testing::kScreenWidth;

class FlatMenuRenderTest : public testing::MenuRenderScenario {};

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
