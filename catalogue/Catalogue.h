#pragma once
// The game's content: every configuration class of the catalogue, registered once in the
// application scope under IPrefabConfiguration, in the game's fixed order.

#include "engine/di/Container.h"

#include <span>
#include <string_view>

namespace tarnwell::catalogue {

/// The identifier of the one named registration, the floating text's.
inline constexpr std::string_view kFloatingTextConfigId = "FloatingTextConfig";

/// The configuration classes in registration order (122).
[[nodiscard]] std::span<const std::string_view> RegistrationOrder();

/// Binds each class as a single of IPrefabConfiguration, "FloatingTextConfig" under its
/// identifier. The scope must already bind IDevice, IEventManager and
/// IWaveObjectiveSettingsFactory, which some configurations are built from.
void RegisterCatalogue(engine::Container& scope);

}  // namespace tarnwell::catalogue
