#pragma once
// Places units one by one on a circle of 50 around a point, one every frame or two, and makes
// each a bystander with one of its skins.

#include "level/PrefabSpawner.h"

namespace tarnwell::level {

class SequentialPrefabSpawner final : public PrefabSpawner {
public:
    static constexpr float kSpawnRadius = 50.0f;
    /// A unit's alternative skins are its direct children whose names begin with this.
    static constexpr const char* kSkinPrefix = "Skin";

    SequentialPrefabSpawner(std::shared_ptr<core::IGamePrefabRepository> prefabRepository,
                            engine::Container& container);

    /// One unit per name, in order; a missing template gives none and the next name follows.
    engine::Task SpawnObjects(std::vector<std::string> names, glm::vec3 position) override;

    /// Shows one of the unit's inactive skins, drawn uniformly among them with the current skin
    /// as one more choice; a unit without inactive skins keeps its own.
    static void SelectAlternativeSkinnedMeshRenderer(engine::GameObject& unit);
};

}  // namespace tarnwell::level
