#pragma once
// The pictures of the zone and level buttons: a level's environment thumbnail and one star per
// star the level has earned.

#include "core/commands/ICommand.h"
#include "core/contracts/progress/ILevelProgressRepository.h"
#include "core/contracts/ui/ISnapshotFactory.h"
#include "core/contracts/ui/ISpriteRepository.h"
#include "core/levels/ILevel.h"
#include "core/scene/INavigationCommand.h"

#include <memory>
#include <string_view>
#include <vector>

namespace tarnwell::screens {

struct LevelListPictures {
    static constexpr int kThumbnailSize = 64;

    /// The 64 x 64 thumbnail of the level's environment template; none without one.
    static core::Picture EnvironmentThumbnail(core::ISnapshotFactory& snapshots, const core::ILevel& level);
    /// "Star.Sprite" once per star awarded to the level; empty without a progress record.
    static std::vector<core::Picture> Stars(core::ILevelProgressRepository& progress,
                                            core::ISpriteRepository& sprites, std::string_view levelName);
    /// The navigation commands as plain commands, for the top bar.
    static std::vector<std::shared_ptr<core::ICommand>> TopBar(
        const std::vector<std::shared_ptr<core::INavigationCommand>>& navigation);
};

}  // namespace tarnwell::screens
