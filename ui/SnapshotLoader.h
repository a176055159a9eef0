#pragma once
// Renders at start-up, one kind after another, the thumbnails of every template of the kinds the
// menus show that the thumbnail cache does not hold yet: bulk-loads the kind's templates, asks
// the thumbnail service for each missing one (which renders and caches it), and between two
// renderings closes and reopens "SnapshotScene" so that whatever a rendering left there goes
// with the scene. Templates are released after their kind.
//
// Sizes are square: the game settings' large size for environments, the small size for the rest;
// 312 and 256 on a low-quality device or where the setting is 0.

#include "core/config/IPrefabConfigurationProvider.h"
#include "core/contracts/ui/ISnapshotCache.h"
#include "core/contracts/ui/ISnapshotFactory.h"
#include "core/contracts/ui/ISnapshotLoader.h"
#include "core/device/IDevice.h"
#include "core/prefabs/GamePrefabType.h"
#include "core/prefabs/IGamePrefabRepository.h"
#include "core/settings/GameSettings.h"
#include "engine/di/Inject.h"

#include <array>
#include <memory>

namespace engine {
class World;
}

namespace tarnwell::ui {

class SnapshotLoader final : public core::ISnapshotLoader {
public:
    using Inject =
        engine::Deps<engine::Borrowed<engine::World>, core::IGamePrefabRepository, core::ISnapshotFactory,
                     core::IPrefabConfigurationProvider, core::ISnapshotCache, core::IDevice>;

    /// The kinds rendered, in this order.
    static constexpr std::array<core::GamePrefabType, 8> kKinds = {
        core::GamePrefabType::Money,      core::GamePrefabType::Weapon,
        core::GamePrefabType::Gems,       core::GamePrefabType::Chest,
        core::GamePrefabType::UnitActor,  core::GamePrefabType::PlayerUnitActor,
        core::GamePrefabType::Enviroment, core::GamePrefabType::Ammo};
    static constexpr int kLowQualitySmallSize = 256;
    static constexpr int kLowQualityLargeSize = 312;

    /// Reads the game settings of the configuration "Game" now (the defaults when there is none).
    SnapshotLoader(engine::World& world, std::shared_ptr<core::IGamePrefabRepository> repository,
                   std::shared_ptr<core::ISnapshotFactory> snapshotFactory,
                   std::shared_ptr<core::IPrefabConfigurationProvider> configProvider,
                   std::shared_ptr<core::ISnapshotCache> cache, std::shared_ptr<core::IDevice> device);

    engine::Task LoadAll() override;

    /// The square sizes in pixels; meaningful once LoadAll has started (it asks the device).
    [[nodiscard]] int SmallSize() const;
    [[nodiscard]] int LargeSize() const;

private:
    engine::Task LoadObjectsOfType(core::GamePrefabType kind);
    engine::Task LoadObjectsOfType(core::GamePrefabType kind, int width, int height);
    engine::Task CleanupScene();
    engine::Task UnloadScene();
    void LoadScene();

    engine::World& world_;
    std::shared_ptr<core::IGamePrefabRepository> repository_;
    std::shared_ptr<core::ISnapshotFactory> snapshotFactory_;
    std::shared_ptr<core::IPrefabConfigurationProvider> configProvider_;
    std::shared_ptr<core::ISnapshotCache> cache_;
    std::shared_ptr<core::IDevice> device_;
    core::GameSettings configurationValue_;
    bool isLowQualityDevice_ = false;
};

}  // namespace tarnwell::ui
