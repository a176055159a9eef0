#pragma once
// Random identifiers for damageables, made new at every initialisation.

#include "engine/io/Guid.h"

namespace tarnwell::actors {

/// A random (version 4) identifier.
[[nodiscard]] engine::Guid NewGuid();

}  // namespace tarnwell::actors
