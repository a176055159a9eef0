#pragma once
// Power-ups lying in the level, used up at the player's first touch: the health power-up heals
// the player, the shield power-up puts a timed bubble around him. Anything not tagged "Player"
// passes through them.

#include "core/config/IPrefabConfigurationProvider.h"
#include "core/game/ILevelMapGenerator.h"
#include "core/prefabs/IGamePrefabRepository.h"
#include "engine/di/Inject.h"
#include "engine/scene/Component.h"

#include <memory>

namespace tarnwell::inventory {

class Powerup : public engine::Component {
public:
    using Inject = engine::Deps<core::IGamePrefabRepository, core::ILevelMapGenerator,
                                core::IPrefabConfigurationProvider>;
    Powerup(std::shared_ptr<core::IGamePrefabRepository> prefabRepo,
            std::shared_ptr<core::ILevelMapGenerator> lvlGen,
            std::shared_ptr<core::IPrefabConfigurationProvider> configProvider);

    /// On the player's touch: Apply to the level's one player, then the power-up is destroyed.
    /// Without exactly one player nothing happens (logged) and the power-up stays.
    void OnTriggerEnter(engine::Collider& other) override;

protected:
    /// DamagableSettings.DamagableHealth of the named configuration.
    [[nodiscard]] float ConfiguredValue(std::string_view configName) const;
    /// The template made at the player's position plus `lift`, hung under the player.
    engine::GameObject* AttachToPlayer(std::string_view templateName, engine::GameObject& player, float lift);
    virtual void Apply(engine::GameObject& player) = 0;

private:
    std::shared_ptr<core::IGamePrefabRepository> prefabRepo_;
    std::shared_ptr<core::ILevelMapGenerator> lvlGen_;
    std::shared_ptr<core::IPrefabConfigurationProvider> configProvider_;
};

/// Restores the DamagableHealth of "PowerupHealth.powerup", with the "HealOnce" effect.
class PowerupHealth final : public Powerup {
public:
    using Powerup::Powerup;

protected:
    void Apply(engine::GameObject& player) override;
};

/// A "ShieldBlue" bubble lasting the DamagableHealth of "PowerupShield.powerup" in seconds.
class PowerupShield final : public Powerup {
public:
    using Powerup::Powerup;

protected:
    void Apply(engine::GameObject& player) override;
};

}  // namespace tarnwell::inventory
