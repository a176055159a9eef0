#pragma once
// The level generator's player lookup, for headless levels built by tests: it names the one
// player the test made.

#include "core/game/ILevelMapGenerator.h"
#include "engine/scene/Handle.h"

#include <string>

namespace tarnwell_testing {

class PlayerLookup final : public tarnwell::core::ILevelMapGenerator {
public:
    engine::Handle<engine::GameObject> player;
    [[nodiscard]] engine::GameObject* GetPlayer1() const override { return player.Get(); }
    engine::Task Load() override { co_return; }
    [[nodiscard]] int Progress() const override { return 100; }
    [[nodiscard]] std::string LoadingContext() const override { return {}; }
};

}  // namespace tarnwell_testing
