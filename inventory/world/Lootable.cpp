/*
 * Turns configured loot keys into objects in the level and throws them out. GenerateLoot and
 * DropDamageLoot both make their pieces through Spawn and pass them to Drop, which throws each one
 * and then announces it through the event manager. GenerateLoot alone loads weapons with a
 * magazine in between, before the announcement. The throws draw from one random generator per
 * component, so their order and number decide how later throws turn out.
 */
#include "inventory/world/Lootable.h"

#include "core/contracts/actors/IDamageable.h"
#include "core/contracts/inventory/ICollectable.h"
#include "core/contracts/inventory/InventoryDropContext.h"
#include "core/events/payloads/GameObjectEventPayload.h"
#include "core/settings/DamagableSettings.h"
#include "core/settings/WeaponSettings.h"
#include "engine/log/Log.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Renderer.h"
#include "inventory/items/OrdnanaceInventoryItem.h"
#include "inventory/wielded/WeaponInventoryGameObject.h"

#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>

namespace tarnwell::inventory {
namespace {

// The y part of a rotation drawn uniformly over all rotations.
float RandomRotationY(std::mt19937& random) {
    // Three numbers are drawn though only two are used; dropping the third would shift the seeded
    // sequence and change later throws.
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    const float u1 = unit(random);
    const float u2 = unit(random);
    (void)unit(random);
    // 1 - u1 cannot go below 0, so the root is defined and the result lies between -1 and 1. For
    // u1 = 0.75 and u2 = 0 it is 0.5.
    return std::sqrt(1.0f - u1) * std::cos(2.0f * glm::pi<float>() * u2);
}

// Most crates store their loot as one text; a list of texts is the general form.
std::vector<std::string> LootKeys(const core::IPrefabConfiguration& config) {
    if (config.HoldsConfigurationOf<std::string>(core::Config::LootList))
        return {config.GetConfigurationValue<std::string>(core::Config::LootList)};
    return config.GetConfigurationValue<std::vector<std::string>>(core::Config::LootList);
}

}  // namespace

Lootable::Lootable(std::shared_ptr<core::IEventManager> eventManager,
                   std::shared_ptr<core::IGamePrefabRepository> prefabRepository,
                   std::shared_ptr<core::IPrefabConfigurationProvider> configProvider)
    : eventManager_(std::move(eventManager)),
      prefabRepository_(std::move(prefabRepository)),
      configProvider_(std::move(configProvider)),
      random_(kRandomSeed) {}

// A damageable's own target point wins over the transform's position when the owner has one.
glm::vec3 Lootable::TargetPosition() const {
    if (auto* damageable = Owner().GetComponent<core::IDamageable>())
        return damageable->GetTargetPosition();
    return GetTransform().Position();
}

engine::GameObject* Lootable::Spawn(const std::string& key, const glm::vec3& position) {
    if (key.empty())
        return nullptr;
    engine::GameObject* piece =
        prefabRepository_->GetGameObject(key, position, GetTransform().Rotation(), true);
    if (piece != nullptr)
        piece->SetLayer(Owner().Layer());
    return piece;
}

void Lootable::GenerateLoot(float /*weightedAmount*/) {
    const core::IPrefabConfiguration* config = configProvider_->GetConfigFor(&Owner());
    if (config == nullptr)
        return;
    const std::vector<std::string> keys = LootKeys(*config);
    glm::vec3 position = TargetPosition();
    if (auto* renderer = Owner().GetComponent<engine::Renderer>())
        position.y += renderer->WorldBounds().Size().y;
    std::vector<engine::GameObject*> thrown;
    for (const std::string& key : keys) {
        engine::GameObject* piece = Spawn(key, position);
        if (piece == nullptr)
            continue;
        LoadOneMagazine(*piece);
        // A piece without an ICollectable stays where it was made, neither thrown nor announced.
        if (piece->GetComponent<core::ICollectable>() != nullptr)
            thrown.push_back(piece);
    }
    Drop(thrown);
}

void Lootable::LoadOneMagazine(engine::GameObject& piece) const {
    auto* weapon = piece.GetComponent<WeaponInventoryGameObject>();
    const core::IPrefabConfiguration* config = configProvider_->GetConfigFor(&piece);
    // The weapon component and WeaponSettings must both be present; other pieces are left
    // unchanged.
    if (weapon == nullptr || config == nullptr || !config->HasConfiguration(core::Config::WeaponSettings))
        return;
    const auto& settings = config->GetConfigurationValue<core::WeaponSettings>(core::Config::WeaponSettings);
    auto magazine = std::make_shared<OrdnanaceInventoryItem>(
        settings.AmmoPrefab, settings.MagazineSize, configProvider_->GetConfigFor(settings.AmmoPrefab));
    // The list and the current ammunition are given the same magazine object, not two equal ones.
    weapon->SetAmmunition(std::make_shared<AmmunitionList>(AmmunitionList{magazine}));
    weapon->SetCurrentAmmunition(magazine);
}

void Lootable::DropDamageLoot() {
    const core::IPrefabConfiguration* config = configProvider_->GetConfigFor(&Owner());
    if (config == nullptr || !config->HasConfiguration(core::Config::DamagableSettings))
        return;
    const auto& settings =
        config->GetConfigurationValue<core::DamagableSettings>(core::Config::DamagableSettings);
    // An empty HitLootPrefab makes Spawn return null, so nothing drops.
    if (engine::GameObject* piece = Spawn(settings.HitLootPrefab, TargetPosition()))
        Drop({piece});
}

void Lootable::Drop(const std::vector<engine::GameObject*>& loot) {
    for (engine::GameObject* piece : loot) {
        Throw(*piece);
        // Raised after the throw, and also for a piece without a rigid body, which Throw leaves
        // alone.
        eventManager_->TriggerEvent(
            core::EventType::OnDropInventoryItem,
            std::make_shared<core::GameObjectEventPayload>(piece, configProvider_->GetConfigFor(piece),
                                                           core::InventoryDropContext::Loot, this, nullptr));
    }
}

void Lootable::Throw(engine::GameObject& piece) {
    auto* body = piece.GetComponent<engine::Rigidbody>();
    if (body == nullptr)
        return;
    // A kinematic body ignores forces, so this must come before AddForce.
    body->SetIsKinematic(false);
    body->SetUseGravity(true);
    const auto* ownBody = Owner().GetComponent<engine::Rigidbody>();
    const float speed = ownBody != nullptr ? glm::length(ownBody->Velocity()) : 0.0f;
    // Clamps the owner's speed to 3..7 as the top of the random range, which also keeps the range
    // from being reversed. Standing still gives 3 to 3, so exactly 3; speed 5 gives 3 to 5; speed
    // 20 gives 3 to 7.
    const float upper = std::min(kMaximumForce, std::max(speed, kMinimumForce));
    const float force = std::uniform_real_distribution<float>(kMinimumForce, upper)(random_);
    const glm::vec3 ownAngles = glm::degrees(glm::eulerAngles(GetTransform().Rotation()));
    const glm::vec3 turn(ownAngles.x, RandomRotationY(random_), ownAngles.z);
    engine::Transform& transform = piece.GetTransform();
    transform.SetRotation(transform.Rotation() * glm::quat(glm::radians(turn)));
    engine::Log::Info("Applying force to collectable:{0}", force);
    // Forward is read after the turn, so the piece is pushed the way it now faces.
    body->AddForce(transform.Forward() * force, engine::ForceMode::Impulse);
}

}  // namespace tarnwell::inventory
