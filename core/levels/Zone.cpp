/*
 * Keeps a zone's level list free of duplicate names by searching it before each append.
 */
#include "core/levels/Zone.h"

#include <algorithm>

namespace tarnwell::core {

void Zone::AddLevel(std::string_view name, std::string_view resourceName) {
    if (TryGetLevel(name) != nullptr)
        return;
    LevelData entry;
    entry.Name = std::string(name);
    // With zone Name "Forest" and resource "Glade" this gives "Zones/Forest/Glade"; renaming the
    // zone later leaves stored paths unchanged.
    entry.ResourceName = "Zones/" + Name + "/" + std::string(resourceName);
    Levels.push_back(std::move(entry));
}

const LevelData* Zone::TryGetLevel(std::string_view name) const {
    const auto found =
        std::find_if(Levels.begin(), Levels.end(), [&](const LevelData& l) { return l.Name == name; });
    // Points into Levels, so a later AddLevel may invalidate it.
    return found == Levels.end() ? nullptr : &*found;
}

}  // namespace tarnwell::core
