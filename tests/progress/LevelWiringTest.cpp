/*
 * Sets up the real game wiring and checks which scope owns which repository: levels belong to the
 * application and are shared with the scene, while the scene's container supplies the progress
 * repository. A published record has to pass from the scene's event manager to that repository and
 * on to a file in the data folder.
 */
#include "core/contracts/progress/ILevelProgressRepository.h"
#include "core/contracts/progress/ILevelRepository.h"
#include "core/events/IEventManager.h"
#include "core/events/payloads/LevelProgressPayload.h"
#include "game/CommonSceneInstaller.h"
#include "game/GameWorld.h"
#include "tests/engine/io/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using namespace tarnwell;

TEST(LevelWiringTest, TheRunHasOneLevelRepositoryAndEverySceneItsProgressRepository) {
    testing_io::TempFolder temp;
    engine::World world;
    game::SetUpGameWorld(world, engine::AssetStore::DefaultRoot(), engine::DataFolder(temp.Path()));
    const auto levels = world.AppScope().Resolve<core::ILevelRepository>();
    EXPECT_FALSE(levels->GetLevels().empty()) << "loaded when the application scope started";
    {
        engine::Container scope(&world.AppScope(), "Zone");
        game::CommonSceneInstaller(scope);
        scope.Start();
        EXPECT_EQ(scope.Resolve<core::ILevelRepository>().get(), levels.get());
        auto progress = std::make_shared<core::LevelProgress>();
        progress->Name = levels->GetLevels().front()->LevelName();
        scope.Resolve<core::IEventManager>()->TriggerEvent(
            core::EventType::SaveLevelProgress, std::make_shared<const core::LevelProgressPayload>(progress));
        // Compares pointers: the repository keeps the very record that was published, not a copy.
        EXPECT_EQ(scope.Resolve<core::ILevelProgressRepository>()->GetLevelProgress(progress->Name), progress)
            << "the scene's repository listens from its initialise hook";
        scope.LateTick();  // and writes from its late tick
    }
    // The record has no completion date, so publishing alone doesn't write it.
    EXPECT_TRUE(
        std::filesystem::exists(temp.Path() / (levels->GetLevels().front()->LevelName() + ".levelprogress")));
}

}  // namespace
