/*
 * Gives the two currencies fixed numbers, Money 0 and Gems 1.
 */
#pragma once

#include <cstdint>

namespace tarnwell::core {

enum class Currency : std::int32_t { Money = 0, Gems = 1 };

}  // namespace tarnwell::core
