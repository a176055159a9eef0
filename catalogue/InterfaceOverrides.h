#pragma once
// Helpers of the interface element overrides that readers outside the catalogue use.

#include <string>

namespace tarnwell::catalogue {

/// The reward key without its kind: every ".money", then ".gems", ".Gems" and ".Money" removed,
/// exactly as written ("10000Case.money" -> "10000Case").
[[nodiscard]] std::string CleanUp(std::string contextPrefabName);

}  // namespace tarnwell::catalogue
