/*
 * Spawns units from a list of names in a coroutine that gives up control twice per name, then sets
 * each made unit's behaviour and picks its skin. The unit is held through a handle across the
 * first wait, because it may be gone when the coroutine resumes. The skin step is static and works
 * only on the unit's direct children, so it can be used without a spawner.
 */
#include "level/SequentialPrefabSpawner.h"

#include "core/contracts/actors/IAISystem.h"
#include "engine/scene/Handle.h"
#include "engine/scene/SharedRandom.h"

#include <string_view>
#include <utility>

namespace tarnwell::level {

SequentialPrefabSpawner::SequentialPrefabSpawner(
    std::shared_ptr<core::IGamePrefabRepository> prefabRepository, engine::Container& container)
    : PrefabSpawner(container, std::move(prefabRepository)) {}

engine::Task SequentialPrefabSpawner::SpawnObjects(std::vector<std::string> names, glm::vec3 position) {
    for (const std::string& name : names) {
        const glm::vec2 offset = RandomPointOnUnitCircle(kSpawnRadius);
        // The offset's y goes into z, so the circle lies flat at the height of position.
        engine::Handle<engine::GameObject> unit =
            SpawnEnemyUnit(name, kSpawnRadius, position + glm::vec3(offset.x, 0.0f, offset.y), false);
        co_await engine::EndOfFrame();
        if (engine::GameObject* made = unit.Get()) {
            if (auto* ai = made->GetComponent<core::IAISystem>())
                ai->SetBehaviour(core::BehaviouralState::ByStanding);
            SelectAlternativeSkinnedMeshRenderer(*made);
        }
        co_await engine::NextFrame();
    }
}

void SequentialPrefabSpawner::SelectAlternativeSkinnedMeshRenderer(engine::GameObject& unit) {
    std::vector<engine::GameObject*> skins;
    std::vector<engine::GameObject*> inactive;
    for (size_t i = 0; i < unit.ChildCount(); ++i) {
        engine::GameObject& child = unit.Child(i);
        if (!std::string_view(child.Name()).starts_with(kSkinPrefix))
            continue;
        // Worn skins are kept as well, because the switch below must turn them off before it shows
        // the drawn one.
        skins.push_back(&child);
        if (!child.ActiveSelf())
            inactive.push_back(&child);
    }
    if (inactive.empty())
        return;
    // 0 keeps the skin worn; 1..n shows inactive[index - 1], so every alternative can be drawn.
    const int index = engine::RandomRange(0, static_cast<int>(inactive.size()) + 1);
    if (index <= 0)
        return;
    for (engine::GameObject* skin : skins) {
        if (skin->ActiveSelf())
            skin->SetActive(false);
    }
    inactive[static_cast<size_t>(index - 1)]->SetActive(true);
}

}  // namespace tarnwell::level
