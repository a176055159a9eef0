/*
 * Handles the touch in one place and leaves the effect to the subclass's Apply. OnTriggerEnter
 * filters by tag, finds the player, applies the effect and then destroys the power-up; the
 * subclasses use AttachToPlayer for the visible part and ConfiguredValue for the amount.
 */
#include "inventory/world/Powerup.h"

#include "core/contracts/actors/IDamageable.h"
#include "core/settings/DamagableSettings.h"
#include "engine/log/Log.h"
#include "engine/physics/Collider.h"
#include "engine/scene/World.h"
#include "inventory/world/PlayerShield.h"

namespace tarnwell::inventory {

Powerup::Powerup(std::shared_ptr<core::IGamePrefabRepository> prefabRepo,
                 std::shared_ptr<core::ILevelMapGenerator> lvlGen,
                 std::shared_ptr<core::IPrefabConfigurationProvider> configProvider)
    : prefabRepo_(std::move(prefabRepo)),
      lvlGen_(std::move(lvlGen)),
      configProvider_(std::move(configProvider)) {}

void Powerup::OnTriggerEnter(engine::Collider& other) {
    if (!other.Owner().CompareTag("Player"))
        return;
    // The touching object only triggers the pick-up; the effect goes to the player the level
    // reports, which is not compared with the toucher.
    engine::GameObject* player = lvlGen_->GetPlayer1();
    if (player == nullptr) {
        engine::Log::Warning("{0}: no single player to give the power-up to.", Owner().Name());
        return;
    }
    Apply(*player);
    GetWorld().Destroy(Owner());
}

float Powerup::ConfiguredValue(std::string_view configName) const {
    const core::IPrefabConfiguration* config = configProvider_->GetConfigFor(configName);
    // A missing configuration counts as 0: no health to restore, or a shield that ends at its
    // first update.
    if (config == nullptr)
        return 0.0f;
    return config->GetConfigurationValue<core::DamagableSettings>(core::Config::DamagableSettings)
        .DamagableHealth;
}

engine::GameObject* Powerup::AttachToPlayer(std::string_view templateName, engine::GameObject& player,
                                            float lift) {
    engine::GameObject* made = prefabRepo_->GetGameObject(templateName);
    if (made != nullptr) {
        made->GetTransform().SetPosition(player.GetTransform().Position() + glm::vec3(0.0f, lift, 0.0f));
        made->SetParent(&player);
    }
    return made;
}

void PowerupHealth::Apply(engine::GameObject& player) {
    AttachToPlayer("HealOnce", player, 0.0f);
    // Healing does not depend on the effect having been made.
    if (auto* damageable = player.GetComponent<core::IDamageable>())
        damageable->RestoreHealth(ConfiguredValue("PowerupHealth.powerup"));
}

void PowerupShield::Apply(engine::GameObject& player) {
    engine::GameObject* bubble = AttachToPlayer("ShieldBlue", player, 0.5f);
    if (bubble == nullptr)
        return;
    // Set right after the bubble is made, because PlayerShield's Start takes this value as the
    // full duration.
    if (auto* shield = bubble->GetComponent<PlayerShield>())
        shield->duration = ConfiguredValue("PowerupShield.powerup");
}

}  // namespace tarnwell::inventory
