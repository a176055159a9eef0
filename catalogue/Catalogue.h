#pragma once
// The game's content: every configuration class of the catalogue, registered once in the
// application scope under IPrefabConfiguration, in the game's fixed order.

#include "engine/di/Container.h"

#include <span>
#include <string_view>
#include <vector>

namespace tarnwell::catalogue {

/// The identifier of the one named registration, the floating text's.
inline constexpr std::string_view kFloatingTextConfigId = "FloatingTextConfig";

/// The configuration classes in registration order (122).
[[nodiscard]] std::span<const std::string_view> RegistrationOrder();

/// The enemy classes of our levels and waves, registered after the fixed order, in this order.
[[nodiscard]] std::vector<std::string_view> EnemyClasses();

/// Binds each class as a single of IPrefabConfiguration (the fixed order, then the enemy
/// classes), "FloatingTextConfig" under its identifier. The scope must already bind IDevice, IEventManager
/// and IWaveObjectiveSettingsFactory, which some configurations are built from.
void RegisterCatalogue(engine::Container& scope);

}  // namespace tarnwell::catalogue
