#pragma once
// The bystanders of a level's environment: a scene component at player 1's start that spawns the
// configured number of units (fewer on weak devices) around itself, once, while the level is
// built. Added through the container, which injects its services.

#include "core/device/IDevice.h"
#include "core/prefabs/IGamePrefabRepository.h"
#include "core/settings/SpawnSettings.h"
#include "engine/di/Container.h"
#include "engine/di/Inject.h"
#include "engine/scene/Component.h"
#include "engine/time/Task.h"

#include <memory>
#include <string>
#include <vector>

namespace tarnwell::level {

class EnviromentPrefabSpawner final : public engine::Component {
public:
    using Inject = engine::Deps<core::IGamePrefabRepository, engine::Container, core::IDevice>;
    EnviromentPrefabSpawner(std::shared_ptr<core::IGamePrefabRepository> prefabRepository,
                            engine::Container& container, std::shared_ptr<core::IDevice> device);

    /// The names to spawn: `settings.Prefabs` over and over until `count` are listed (none when
    /// `count` is 0 or less or there are no names).
    [[nodiscard]] static std::vector<std::string> CycledNames(const core::SpawnSettings& settings, int count);

    /// Logs how many it spawns, then places them with a SequentialPrefabSpawner around this
    /// object's position.
    engine::Task SpawnPrefabs(core::SpawnSettings settings);

private:
    std::shared_ptr<core::IGamePrefabRepository> prefabRepository_;
    engine::Container& container_;
    std::shared_ptr<core::IDevice> device_;
};

}  // namespace tarnwell::level
