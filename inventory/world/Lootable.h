#pragma once
// What a character or a damageable object leaves behind: at death the whole loot list, on a hit
// that uses up the shield the hit loot. Every piece is made a pick-up, put on the owner's layer
// and thrown out with a random impulse of 3 (owner standing still) up to 7 (owner moving fast).

#include "core/config/IPrefabConfigurationProvider.h"
#include "core/contracts/inventory/ILootable.h"
#include "core/events/IEventManager.h"
#include "core/prefabs/IGamePrefabRepository.h"
#include "engine/di/Inject.h"
#include "engine/scene/Component.h"

#include <memory>
#include <random>
#include <string>
#include <vector>

namespace tarnwell::inventory {

class Lootable : public engine::Component, public core::ILootable {
public:
    static constexpr float kMinimumForce = 3.0f;
    static constexpr float kMaximumForce = 7.0f;

    using Inject =
        engine::Deps<core::IEventManager, core::IGamePrefabRepository, core::IPrefabConfigurationProvider>;
    Lootable(std::shared_ptr<core::IEventManager> eventManager,
             std::shared_ptr<core::IGamePrefabRepository> prefabRepository,
             std::shared_ptr<core::IPrefabConfigurationProvider> configProvider);

    /// Every key of LootList (a list of texts, or one text), in order, raised above the owner by
    /// its renderer's height. The amount does not change what drops.
    void GenerateLoot(float weightedAmount) override;
    /// DamagableSettings.HitLootPrefab at the owner's target point, when configured.
    void DropDamageLoot() override;
    /// Throws each object and raises OnDropInventoryItem with the context Loot for each.
    void Drop(const std::vector<engine::GameObject*>& loot);

private:
    /// The key made a pick-up on the owner's layer; null when nothing was made.
    engine::GameObject* Spawn(const std::string& key, const glm::vec3& position);
    void Throw(engine::GameObject& piece);
    /// A weapon piece comes with one full magazine of its default ammunition.
    void LoadOneMagazine(engine::GameObject& piece) const;
    [[nodiscard]] glm::vec3 TargetPosition() const;

    std::shared_ptr<core::IEventManager> eventManager_;
    std::shared_ptr<core::IGamePrefabRepository> prefabRepository_;
    std::shared_ptr<core::IPrefabConfigurationProvider> configProvider_;
    /// From one fixed seed, so that a scripted headless fight throws its loot the same way.
    static constexpr std::uint32_t kRandomSeed = 0x1007u;
    std::mt19937 random_;
};

}  // namespace tarnwell::inventory
