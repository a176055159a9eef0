/*
 * Maps each template kind to its declared spelling and back through a single table, so both
 * directions agree by construction.
 */
#include "core/prefabs/GamePrefabTypeName.h"

#include <stdexcept>
#include <string>

namespace tarnwell::core {
namespace {

// Position is the enumerator's number: Weapon = 3 is the fourth entry. Reordering either side
// alone shifts names silently, because only an excess of entries fails to compile.
constexpr std::array<std::string_view, GamePrefabTypeCount> kNames = {
    "Resource",      "Money",
    "Explosive",     "Weapon",
    "Ammo",          "InteractionController",
    "Enemy",         "UnitActor",
    "GameObject",    "Objective",
    "Terrain",       "Skybox",
    "UIElement",     "Projectile",
    "Enviroment",    "PlayerController",
    "Camera",        "UIContentStrategy",
    "UICanvas",      "PlayerUnitActor",
    "Plugin",        "Chest",
    "Gems",          "AudioClip",
    "Sprite",        "AnimationClip",
    "GameConstruct", "Platform",
    "Avatar",        "CharacterController",
    "Animator",      "Particles",
    "Visual",        "Collectable"};

}  // namespace

std::string_view GamePrefabTypeName(GamePrefabType type) {
    // A negative value wraps to a huge index, so the one upper-bound test below rejects it too.
    const auto index = static_cast<std::size_t>(type);
    if (index >= kNames.size())
        throw std::out_of_range("not a template kind: " + std::to_string(index));
    return kNames[index];
}

std::optional<GamePrefabType> ParseGamePrefabType(std::string_view name) {
    for (std::size_t i = 0; i < kNames.size(); ++i) {
        // Exact, case-sensitive comparison: "weapon" gives nullopt.
        if (kNames[i] == name)
            return static_cast<GamePrefabType>(i);
    }
    return std::nullopt;
}

}  // namespace tarnwell::core
