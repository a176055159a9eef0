/*
 * Ties the names used in templates to the C++ component types of the chest dialogs, and each
 * reference name to the member that receives the linked object.
 */
#include "progress/ProgressComponents.h"

#include "progress/ChestItemContentStrategy.h"
#include "progress/ChestOpenContentStrategy.h"

namespace tarnwell::progress {

void RegisterProgressComponents(engine::ComponentRegistry& registry) {
    // The strings are matched as text, so the compiler cannot notice when one no longer agrees
    // with the templates. Renaming a member is harmless as long as its string stays.
    registry.Register<ChestOpenContentStrategy>("ChestOpenContentStrategy")
        .Reference("chestHolder", &ChestOpenContentStrategy::chestHolder)
        .Reference("bannerText", &ChestOpenContentStrategy::bannerText)
        .Reference("btnFrame", &ChestOpenContentStrategy::btnFrame)
        .Reference("bgFx", &ChestOpenContentStrategy::bgFx)
        .Reference("itemSpawner", &ChestOpenContentStrategy::itemSpawner)
        .Reference("openFx", &ChestOpenContentStrategy::openFx)
        .Reference("closeButton", &ChestOpenContentStrategy::closeButton)
        .Reference("chestPicture", &ChestOpenContentStrategy::chestPicture);
    // Has no Reference calls, so this table links no template objects to its members.
    registry.Register<ShowChestItems>("ShowChestItems");
    registry.Register<ChestItemContentStrategy>("ChestItemContentStrategy")
        .Reference("itemHolder", &ChestItemContentStrategy::itemHolder)
        .Reference("bannerText", &ChestItemContentStrategy::bannerText)
        .Reference("collectButton", &ChestItemContentStrategy::collectButton)
        .Reference("closeButton", &ChestItemContentStrategy::closeButton);
}

}  // namespace tarnwell::progress
