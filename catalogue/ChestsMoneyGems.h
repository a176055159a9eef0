#pragma once
// The random loot of the reward chests, drawn once when a chest's configuration is built.

#include <random>
#include <string>

namespace tarnwell::catalogue {

/// "<n>.money" for n drawn uniformly from [min, max).
[[nodiscard]] std::string GenerateRandomMoney(int min, int max, std::mt19937& random);

/// "<n>.gems" for n drawn uniformly from [min, max], both ends included.
[[nodiscard]] std::string GenerateRandomGems(int min, int max, std::mt19937& random);

}  // namespace tarnwell::catalogue
