#pragma once
// The item factory for services made before it (the player inventory repository, whose proxy
// the factory itself needs): the factory is asked of the scope at the first Create and kept.
// It is kept borrowed: the scope owns the factory, and the factory reaches the repository that
// holds this facade, so owning it here would keep all three alive after their scope.

#include "core/contracts/inventory/IInventoryItemFactory.h"
#include "core/contracts/inventory/IInventoryItemFactoryFacade.h"
#include "engine/di/Container.h"
#include "engine/di/Inject.h"

#include <functional>
#include <memory>

namespace tarnwell::inventory {

class InventoryItemFactoryFacade final : public core::IInventoryItemFactoryFacade {
public:
    using Inject = engine::Deps<engine::Container>;
    using FactorySource = std::function<std::shared_ptr<core::IInventoryItemFactory>()>;

    /// Resolves IInventoryItemFactory from the scope; the scope outlives the facade it binds.
    explicit InventoryItemFactoryFacade(engine::Container& scope);
    /// The source is called on the first Create, and again only if the factory it gave has gone.
    explicit InventoryItemFactoryFacade(FactorySource source) : source_(std::move(source)) {}

    [[nodiscard]] std::shared_ptr<core::IInventoryItem> Create(std::string_view inventoryItemPrefabName,
                                                               engine::GameObject* itemGameObject) override;

private:
    FactorySource source_;
    std::weak_ptr<core::IInventoryItemFactory> itemFactory_;
};

}  // namespace tarnwell::inventory
