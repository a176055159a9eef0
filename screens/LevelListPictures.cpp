/*
 * Supplies the pictures of level buttons and the command list of a top bar from what the caller
 * hands in; nothing is kept between calls.
 */
#include "screens/LevelListPictures.h"

namespace tarnwell::screens {

core::Picture LevelListPictures::EnvironmentThumbnail(core::ISnapshotFactory& snapshots,
                                                      const core::ILevel& level) {
    const auto& environment = level.Enviroment();
    // Without a named environment no snapshot is asked for.
    if (!environment || environment->EnvironmentPrefabName().empty())
        return nullptr;
    auto sprite =
        snapshots.CreateSnapshot(environment->EnvironmentPrefabName(), kThumbnailSize, kThumbnailSize);
    return sprite ? std::make_shared<engine::Sprite>(std::move(*sprite)) : nullptr;
}

std::vector<core::Picture> LevelListPictures::Stars(core::ILevelProgressRepository& progress,
                                                    core::ISpriteRepository& sprites,
                                                    std::string_view levelName) {
    const auto record = progress.GetLevelProgress(levelName);
    if (record == nullptr || record->starsAwarded <= 0)
        return {};
    // GetImage is called once and its picture copied, so three stars give three equal entries. The
    // check above keeps negative counts from the cast, where -1 would become a huge length.
    return std::vector<core::Picture>(static_cast<size_t>(record->starsAwarded),
                                      sprites.GetImage("Star.Sprite"));
}

std::vector<std::shared_ptr<core::ICommand>> LevelListPictures::TopBar(
    const std::vector<std::shared_ptr<core::INavigationCommand>>& navigation) {
    // The range constructor converts the pointers to the base type, in order and sharing
    // ownership.
    return {navigation.begin(), navigation.end()};
}

}  // namespace tarnwell::screens
