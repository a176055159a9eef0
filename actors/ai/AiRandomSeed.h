#pragma once
// The AI's random choices (wander points, attack rolls, target picks) start from one fixed seed,
// so a scripted headless run of a level plays out the same way every time.

#include <cstdint>

namespace tarnwell::actors {

inline constexpr std::uint32_t kAiRandomSeed = 0x5eed2026u;

}  // namespace tarnwell::actors
