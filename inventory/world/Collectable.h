#pragma once
// A pick-up lying in the level. Thrown out as a physical body, it settles at its first collision
// with anything that is neither a character nor on its own layer: it then hangs there as a
// kinematic trigger on the Collectable layer, and the inventory that touches it calls Collect.
//
// A pick-up that gives the actor nothing (no health to restore, no weapon to load, no inventory,
// a refused item) answers false and stays where it lies; so does a power-up, which acts by itself
// when touched and is no inventory item, and a weapon that topped up a held one, with the rounds
// it has left.

#include "core/config/IPrefabConfigurationProvider.h"
#include "core/contracts/inventory/ICollectable.h"
#include "core/contracts/inventory/IInventory.h"
#include "core/contracts/inventory/IInventoryItemFactory.h"
#include "core/events/IEventManager.h"
#include "core/prefabs/IGamePrefabRepository.h"
#include "engine/di/Inject.h"
#include "engine/scene/Component.h"

#include <memory>

namespace tarnwell::inventory {

class Collectable : public engine::Component, public core::ICollectable {
public:
    using Inject = engine::Deps<core::IPrefabConfigurationProvider, core::IInventoryItemFactory,
                                core::IEventManager, core::IGamePrefabRepository>;
    Collectable(std::shared_ptr<core::IPrefabConfigurationProvider> configProvider,
                std::shared_ptr<core::IInventoryItemFactory> itemFactory,
                std::shared_ptr<core::IEventManager> eventManager,
                std::shared_ptr<core::IGamePrefabRepository> prefabRepository);

    /// Health, else shield, else ammunition for the wielded weapon, else the pick-up as an item.
    bool Collect(engine::GameObject& actor) override;
    [[nodiscard]] float ScaleModifer() const override { return scaleModifer_; }
    void SetScaleModifer(float scale) override { scaleModifer_ = scale; }

    /// Stops the body where it is and makes the pick-up a trigger on the Collectable layer.
    void MakeColletable();

    /// Scales the object once and hangs the configured lasting effect under it.
    void Start() override;
    void OnCollisionEnter(const engine::Collision& collision) override;

private:
    [[nodiscard]] const core::IPrefabConfiguration* OwnConfig() const;
    bool CollectAmmunition(engine::GameObject& actor, std::int32_t amount);
    bool CollectItem(engine::GameObject& actor, const core::IPrefabConfiguration* config);
    /// The lying weapon keeps the stocks of `item`, what a held weapon left of them.
    void KeepRoundsLeft(const core::IInventoryItem& item);
    void RaiseCollected(engine::GameObject& actor);

    float scaleModifer_ = 1.0f;
    std::shared_ptr<core::IPrefabConfigurationProvider> configProvider_;
    std::shared_ptr<core::IInventoryItemFactory> itemFactory_;
    std::shared_ptr<core::IEventManager> eventManager_;
    std::shared_ptr<core::IGamePrefabRepository> prefabRepository_;
};

}  // namespace tarnwell::inventory
