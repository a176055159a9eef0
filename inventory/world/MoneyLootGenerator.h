#pragma once
// Money pick-ups of a random amount drawn from a fixed table in which small amounts are common
// (10 in 96 of 267 draws) and large ones rare (1000 in 1 of 267). One generator, seeded once, so
// draws close together still differ.

#include "core/prefabs/IGamePrefabRepository.h"
#include "engine/di/Container.h"
#include "engine/di/Inject.h"

#include <cstdint>
#include <memory>
#include <random>
#include <span>
#include <vector>

namespace engine {
class GameObject;
}

namespace tarnwell::inventory {

class IMoneyLootGenerator {
public:
    virtual ~IMoneyLootGenerator() = default;
    /// Exactly one money pick-up, "<amount>.money", lying as a collectable; the argument plays no
    /// part. Empty when the template is missing. Pointers are valid for the current call.
    virtual std::vector<engine::GameObject*> GetMoney(float amount) = 0;
};

class MoneyLootGenerator final : public IMoneyLootGenerator {
public:
    /// `scope` is the level's, which owns the generator and so outlives it.
    using Inject = engine::Deps<engine::Container, core::IGamePrefabRepository>;
    MoneyLootGenerator(engine::Container& scope,
                       std::shared_ptr<core::IGamePrefabRepository> prefabRepository);

    std::vector<engine::GameObject*> GetMoney(float amount) override;
    /// One amount of the table, every entry equally likely.
    std::int32_t DrawAmount();
    /// The 267 amounts in table order.
    [[nodiscard]] static std::span<const std::int32_t> Table();

private:
    engine::Container& scope_;
    std::shared_ptr<core::IGamePrefabRepository> prefabRepository_;
    std::mt19937 random_;
};

}  // namespace tarnwell::inventory
