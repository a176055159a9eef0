#pragma once
// The loader of "Statistics": every purchasable weapon with its kills, hits, shots and an accuracy
// bar, beside (landscape) or above (portrait) a grid of every achievement of the game, the
// earned ones open and marked "Earned". The layout follows the canvas width from the tick.

#include "core/config/IPrefabConfigurationProvider.h"
#include "core/contracts/feedback/ISoundDriver.h"
#include "core/contracts/progress/IPlayerAchievementsRepository.h"
#include "core/contracts/progress/IPlayerStatisticsRepository.h"
#include "core/contracts/ui/IGuiStrategy.h"
#include "core/contracts/ui/ISnapshotFactory.h"
#include "core/contracts/ui/ISpriteRepository.h"
#include "core/contracts/ui/IUiRepository.h"
#include "core/contracts/ui/IUserInterfaceStyleFacade.h"
#include "core/events/IEventManager.h"
#include "core/game/IGameConstructsRepository.h"
#include "core/game/IStatisticsUiManager.h"
#include "core/prefabs/IGamePrefabRepository.h"
#include "core/scene/INavigationCommand.h"
#include "core/settings/GameSettings.h"
#include "engine/di/Hooks.h"
#include "engine/di/Inject.h"
#include "engine/scene/Handle.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"

#include <memory>
#include <string>
#include <vector>

namespace tarnwell::screens {

/// A weapon's accuracy as the screen shows it: whole percent, halves to the even neighbour, at
/// most 100 (a count of more hits than shots is a counting fault, not a feat); 0 without shots.
struct Accuracy {
    int percent = 0;
    /// The bar: hits (at most the shots) out of the shots.
    float current = 0.0f;
    float maximum = 0.0f;

    [[nodiscard]] static Accuracy Of(int hits, int shots);
    /// "Accuracy: 12%".
    [[nodiscard]] std::string Text() const;
};

class StatisticsUiManager final : public core::IStatisticsUiManager,
                                  public engine::IInitializable,
                                  public engine::ITickable {
public:
    using Inject =
        engine::Deps<engine::All<core::INavigationCommand>, core::IGuiStrategy, core::IUiRepository,
                     core::IGamePrefabRepository, core::IGameConstructsRepository, core::ISoundDriver,
                     core::IPrefabConfigurationProvider, core::ISnapshotFactory,
                     core::IPlayerStatisticsRepository, core::IPlayerAchievementsRepository,
                     core::ISpriteRepository, core::IEventManager, core::IUserInterfaceStyleFacade,
                     engine::Borrowed<engine::World>>;

    StatisticsUiManager(std::vector<std::shared_ptr<core::INavigationCommand>> navigationCommands,
                        std::shared_ptr<core::IGuiStrategy> guiStrategy,
                        std::shared_ptr<core::IUiRepository> uiRepository,
                        std::shared_ptr<core::IGamePrefabRepository> prefabRepository,
                        std::shared_ptr<core::IGameConstructsRepository> constructs,
                        std::shared_ptr<core::ISoundDriver> soundDriver,
                        std::shared_ptr<core::IPrefabConfigurationProvider> configProvider,
                        std::shared_ptr<core::ISnapshotFactory> snapshots,
                        std::shared_ptr<core::IPlayerStatisticsRepository> statistics,
                        std::shared_ptr<core::IPlayerAchievementsRepository> achievements,
                        std::shared_ptr<core::ISpriteRepository> sprites,
                        std::shared_ptr<core::IEventManager> eventManager,
                        std::shared_ptr<core::IUserInterfaceStyleFacade> styleFacade, engine::World& world);

    /// The leftovers removed, the canvases, the sky, the dialog host and the menu music.
    void Initialize() override;
    engine::Task Load() override;
    [[nodiscard]] int Progress() const override { return 0; }
    [[nodiscard]] std::string LoadingContext() const override { return loadingContext_; }
    /// Once built, lays the content out again whenever the canvas width changed.
    void Tick() override;

    [[nodiscard]] bool Loaded() const { return loaded_; }
    /// The achievement buttons' commands, in the game settings' order.
    [[nodiscard]] const std::vector<std::shared_ptr<core::ICommand>>& AchievementCommands() const {
        return achievementCommands_;
    }
    /// The list of weapon rows; null before the build.
    [[nodiscard]] engine::GameObject* ContentPanel() const { return contentPanel_.Get(); }
    [[nodiscard]] engine::GameObject* ContentGroupPanel() const { return contentGroupPanel_.Get(); }

private:
    void LoadMenuItems();
    engine::GameObject& CreateStatisticsPanel();
    void AddWeaponRow(engine::GameObject& list, const core::IPrefabConfiguration& weapon,
                      const core::PlayerStatistics& statistics);
    void ChangeOrientation();
    [[nodiscard]] bool OrientationChanged() const;

    std::vector<std::shared_ptr<core::INavigationCommand>> menuItems_;
    std::shared_ptr<core::IGuiStrategy> guiStrategy_;
    std::shared_ptr<core::IUiRepository> uiRepository_;
    std::shared_ptr<core::IGamePrefabRepository> prefabRepository_;
    std::shared_ptr<core::IGameConstructsRepository> constructs_;
    std::shared_ptr<core::ISoundDriver> soundDriver_;
    std::shared_ptr<core::IPrefabConfigurationProvider> configProvider_;
    std::shared_ptr<core::ISnapshotFactory> snapshots_;
    std::shared_ptr<core::IPlayerStatisticsRepository> statistics_;
    std::shared_ptr<core::IPlayerAchievementsRepository> achievements_;
    std::shared_ptr<core::ISpriteRepository> sprites_;
    std::shared_ptr<core::IEventManager> eventManager_;
    std::shared_ptr<core::IUserInterfaceStyleFacade> styleFacade_;
    engine::World& world_;

    engine::Handle<engine::Canvas> canvas_;
    engine::Handle<engine::Canvas> backgroundCanvas_;
    engine::Handle<engine::GameObject> contentGroupPanel_;
    engine::Handle<engine::GameObject> contentPanel_;
    std::vector<std::shared_ptr<core::ICommand>> achievementCommands_;
    core::GameSettings gameSettings_;
    float lastScreenWidth_;
    bool loaded_ = false;
    std::string loadingContext_;
};

}  // namespace tarnwell::screens
