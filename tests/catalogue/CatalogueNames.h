#pragma once
// Every asset name the catalogue's configurations name, by the folder it is looked up in.

#include "core/config/IPrefabConfiguration.h"

#include <memory>
#include <set>
#include <string>
#include <vector>

namespace tarnwell::catalogue::testing {

struct CatalogueNames {
    /// Object templates: the configured keys and every template a value names.
    std::set<std::string> templates;
    std::set<std::string> audioClips;
    std::set<std::string> animationClips;
    /// Animator controllers and avatars (templates).
    std::set<std::string> animation;
    std::set<std::string> avatarMasks;
};

[[nodiscard]] CatalogueNames CollectNames(
    const std::vector<const core::IPrefabConfiguration*>& configurations);

}  // namespace tarnwell::catalogue::testing
