/*
 * Builds a game world over a temporary data folder, installs a scene into a child container and
 * checks that the inventory services resolve and reach the disk. The save is then read back
 * through separate storage over the same folder.
 */
#include "core/contracts/inventory/IInventoryItemFactory.h"
#include "core/contracts/inventory/IInventoryItemFactoryFacade.h"
#include "core/contracts/inventory/IPlayerInventoryRepository.h"
#include "core/contracts/inventory/IPlayerInventoryRepositoryProxy.h"
#include "engine/log/Log.h"
#include "game/CommonSceneInstaller.h"
#include "game/GameWorld.h"
#include "progress/PlayerInventoryDataRecord.h"
#include "progress/PlayerInventoryRepository.h"
#include "progress/PlayerInventoryRepositoryProxy.h"
#include "tests/engine/io/TempFolder.h"

#include <gtest/gtest.h>

namespace {

using namespace tarnwell;

TEST(PlayerInventoryWiringTest, EverySceneHasOneRepositoryAndProxyOverTheDataFolder) {
    testing_io::TempFolder temp;
    engine::LogCapture log;
    engine::World world;
    game::SetUpGameWorld(world, engine::AssetStore::DefaultRoot(), engine::DataFolder(temp.Path()));
    {
        // The inner block ends the scene's container, and the repository pointer taken from it,
        // before the file is examined.
        engine::Container scope(&world.AppScope(), "Level");
        game::CommonSceneInstaller(scope);
        scope.Start();

        const auto repository = scope.Resolve<core::IPlayerInventoryRepository>();
        // Interface and concrete type must give one object; two repositories would each cache a
        // save and overwrite the other's changes.
        EXPECT_EQ(repository.get(), scope.Resolve<progress::PlayerInventoryRepository>().get());
        EXPECT_EQ(scope.Resolve<core::IPlayerInventoryRepositoryProxy>().get(),
                  scope.Resolve<progress::PlayerInventoryRepositoryProxy>().get());
        EXPECT_EQ(
            scope.Resolve<core::IInventoryItemFactory>()->Create("RDX.explosive", nullptr, {})->PrefabName(),
            "RDX.explosive");
        EXPECT_EQ(
            scope.Resolve<core::IInventoryItemFactoryFacade>()->Create("RDX.explosive", nullptr)->Name(),
            "RDX.explosive");

        (void)repository->GetPlayerInventoryData();
        scope.LateTick();  // the repository is the scope's late-tick hook
    }
    // A fresh storage shares no state with the scene, so the slot count of 2 must come from the
    // file.
    engine::SaveStorage storage{engine::DataFolder(temp.Path())};
    const auto save = storage.Read(progress::PlayerSaveFile(), progress::PlayerInventoryDataRecord());
    ASSERT_TRUE(save) << save.Error().message;
    EXPECT_EQ(save.Value().AvailableLoadoutSlotCount, 2);
}

}  // namespace
