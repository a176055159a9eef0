#pragma once
// The level generator's lookups, for headless levels built by tests: they name the one player and
// the grid's enemies the test made.

#include "core/game/ILevelMapGenerator.h"
#include "engine/scene/Handle.h"

#include <string>
#include <vector>

namespace tarnwell_testing {

class PlayerLookup final : public tarnwell::core::ILevelMapGenerator {
public:
    engine::Handle<engine::GameObject> player;
    /// The level's own enemies, as the generator would list them.
    std::vector<engine::Handle<engine::GameObject>> enemies;
    [[nodiscard]] engine::GameObject* GetPlayer1() const override { return player.Get(); }
    [[nodiscard]] std::vector<engine::GameObject*> GetEnemies() const override {
        std::vector<engine::GameObject*> living;
        for (const auto& enemy : enemies) {
            if (engine::GameObject* e = enemy.Get())
                living.push_back(e);
        }
        return living;
    }
    engine::Task Load() override { co_return; }
    [[nodiscard]] int Progress() const override { return 100; }
    [[nodiscard]] std::string LoadingContext() const override { return {}; }
};

}  // namespace tarnwell_testing
