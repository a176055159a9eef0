/*
 * Draws an amount from a weighted table and makes the matching money pick-up. MakeTable spreads
 * the counts of kRuns out at compile time, and a uniform index into the result gives the
 * weighting. GetMoney uses the one drawn amount for both template name and wallet content, so the
 * two agree.
 */
#include "inventory/world/MoneyLootGenerator.h"

#include "core/saves/Currency.h"
#include "inventory/items/WalletContentInventoryItem.h"
#include "inventory/wielded/WalletInventoryGameObject.h"
#include "inventory/world/LootCollectable.h"

#include <fmt/format.h>
#include <array>

namespace tarnwell::inventory {
namespace {

constexpr std::pair<std::int32_t, int> kRuns[] = {{10, 96},  {50, 60}, {100, 36}, {200, 30}, {300, 24},
                                                  {500, 12}, {600, 4}, {700, 2},  {800, 2},  {1000, 1}};

// The counts in kRuns add up to 267 and must match the array size: more would fail to compile,
// fewer would leave zeros at the end. Entries 0 to 95 hold 10, 96 to 155 hold 50, and entry 266
// holds 1000.
constexpr std::array<std::int32_t, 267> MakeTable() {
    std::array<std::int32_t, 267> table{};
    size_t i = 0;
    for (const auto& [amount, entries] : kRuns) {
        for (int n = 0; n < entries; ++n) table[i++] = amount;
    }
    return table;
}

constexpr std::array<std::int32_t, 267> kTable = MakeTable();

}  // namespace

MoneyLootGenerator::MoneyLootGenerator(engine::Container& scope,
                                       std::shared_ptr<core::IGamePrefabRepository> prefabRepository)
    : scope_(scope), prefabRepository_(std::move(prefabRepository)), random_(std::random_device{}()) {}

std::span<const std::int32_t> MoneyLootGenerator::Table() {
    return kTable;
}

std::int32_t MoneyLootGenerator::DrawAmount() {
    // Both bounds are inclusive, hence the minus one.
    std::uniform_int_distribution<size_t> index(0, kTable.size() - 1);
    return kTable[index(random_)];
}

std::vector<engine::GameObject*> MoneyLootGenerator::GetMoney(float /*amount*/) {
    const std::int32_t amount = DrawAmount();
    engine::GameObject* money = prefabRepository_->GetGameObject(fmt::format("{0}.money", amount));
    if (money == nullptr)
        return {};
    AsLootCollectable(*money, scope_);
    if (auto* holder = money->GetComponent<WalletInventoryGameObject>())
        holder->SetWalletContent(std::make_shared<WalletContentInventoryItem>(amount, core::Currency::Money));
    return {money};
}

}  // namespace tarnwell::inventory
