#pragma once
// The base of the pickable things: resources, crates, ammunition boxes, the explosive, money,
// gems, most chests and the floating text.

#include "catalogue/Configuration.h"

#include <string>

namespace tarnwell::catalogue {

/// A configuration holding Range 0, Value 1, Audio 0, the pickup body (rotation frozen about X
/// and Z) and SpawnVisualTimer 0.4.
[[nodiscard]] ConfigurationPtr CommonResource(std::string key);

}  // namespace tarnwell::catalogue
