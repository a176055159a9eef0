#pragma once
// The common part of the two level result dialogs: the star row, the chest awarded by stars, the
// reward buttons and, for a multiplayer level, the match result. A single-player result shows the
// star row above a "Rewards" section of one button per reward (the chest, then what the content
// adds); the section is left out when there is nothing to show. A multiplayer result shows the
// player's score and a "Lobby" button.
//
// The chest (and what a derived content grants) is given once per run of the level: a result
// dialog built again in the same run grants nothing more.

#include "core/commands/ICommand.h"
#include "core/config/IPrefabConfigurationProvider.h"
#include "core/contracts/inventory/IInventoryItemFactory.h"
#include "core/contracts/inventory/IPlayerInventoryRepository.h"
#include "core/contracts/progress/IChestRepository.h"
#include "core/contracts/ui/IGuiStrategy.h"
#include "core/contracts/ui/ISnapshotFactory.h"
#include "core/contracts/ui/ISpriteRepository.h"
#include "core/events/payloads/MessageContentPayloadBase.h"
#include "core/scene/ISceneManager.h"
#include "core/settings/UIValues.h"
#include "core/social/IMultiplayerGameController.h"
#include "engine/di/Inject.h"
#include "level/ILevelProgressHandler.h"
#include "level/LevelRunLedger.h"
#include "ui/dialogs/MessageDialogContentStrategy.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tarnwell::level {

/// The services of a result dialog, as the scene's container gives them.
struct LevelEndedServices {
    using Inject =
        engine::Deps<core::IEventManager, core::ISceneManager, core::ISpriteRepository, core::IGuiStrategy,
                     ILevelProgressHandler, core::IChestRepository, core::IPrefabConfigurationProvider,
                     core::ISnapshotFactory, core::IPlayerInventoryRepository, core::IInventoryItemFactory,
                     LevelRunLedger, core::IMultiplayerGameController>;
    LevelEndedServices(std::shared_ptr<core::IEventManager> eventManager,
                       std::shared_ptr<core::ISceneManager> sceneManager,
                       std::shared_ptr<core::ISpriteRepository> spriteRepository,
                       std::shared_ptr<core::IGuiStrategy> guiStrategy,
                       std::shared_ptr<ILevelProgressHandler> levelProgressHandler,
                       std::shared_ptr<core::IChestRepository> chestRepo,
                       std::shared_ptr<core::IPrefabConfigurationProvider> configurationProvider,
                       std::shared_ptr<core::ISnapshotFactory> snapshotFactory,
                       std::shared_ptr<core::IPlayerInventoryRepository> playerInventoryRepository,
                       std::shared_ptr<core::IInventoryItemFactory> inventoryFactory,
                       std::shared_ptr<LevelRunLedger> ledger,
                       std::shared_ptr<core::IMultiplayerGameController> multiplayerController)
        : eventManager(std::move(eventManager)),
          sceneManager(std::move(sceneManager)),
          spriteRepository(std::move(spriteRepository)),
          guiStrategy(std::move(guiStrategy)),
          levelProgressHandler(std::move(levelProgressHandler)),
          chestRepo(std::move(chestRepo)),
          configurationProvider(std::move(configurationProvider)),
          snapshotFactory(std::move(snapshotFactory)),
          playerInventoryRepository(std::move(playerInventoryRepository)),
          inventoryFactory(std::move(inventoryFactory)),
          ledger(std::move(ledger)),
          multiplayerController(std::move(multiplayerController)) {}

    std::shared_ptr<core::IEventManager> eventManager;
    std::shared_ptr<core::ISceneManager> sceneManager;
    std::shared_ptr<core::ISpriteRepository> spriteRepository;
    std::shared_ptr<core::IGuiStrategy> guiStrategy;
    std::shared_ptr<ILevelProgressHandler> levelProgressHandler;
    std::shared_ptr<core::IChestRepository> chestRepo;
    std::shared_ptr<core::IPrefabConfigurationProvider> configurationProvider;
    std::shared_ptr<core::ISnapshotFactory> snapshotFactory;
    std::shared_ptr<core::IPlayerInventoryRepository> playerInventoryRepository;
    std::shared_ptr<core::IInventoryItemFactory> inventoryFactory;
    std::shared_ptr<LevelRunLedger> ledger;
    std::shared_ptr<core::IMultiplayerGameController> multiplayerController;
};

class LevelEndedContentStrategy : public ui::MessageDialogContentStrategy {
public:
    /// Seconds a result button waits before it leaves the scene.
    static constexpr float kNavigationDelay = 0.3f;
    /// The most chests a player may hold for a level end to award one more.
    static constexpr std::size_t kMaxChestsForAward = 4;

    explicit LevelEndedContentStrategy(const std::shared_ptr<LevelEndedServices>& services);

    /// The star row.
    engine::Handle<engine::GameObject> StarPanel;
    /// The reward buttons; none until a reward is shown.
    engine::Handle<engine::GameObject> RewardPanel;

    /// The figures the dialog was built with.
    [[nodiscard]] const core::UIValues& Figures() const { return uiVal_; }

protected:
    /// The single-player part: the star row above the rewards.
    engine::GameObject& SetupCommonUI();
    /// The multiplayer part: the final score reported to the match service, the score texts and
    /// the way back to the lobby. A later match status shows the opponent's score and the result.
    void SetupMultiplayerUI(core::MessageContentPayloadBase& payload, bool victory);
    /// The result once every player of the active match has scored; nothing before.
    void OnMatchStatusUpdated();
    [[nodiscard]] bool IsMultiplayer() const;
    [[nodiscard]] std::string CurrentLevelName() const;
    /// A NavigationCommand of the result dialogs.
    [[nodiscard]] std::shared_ptr<core::ICommand> Navigation(std::string label, std::string destination,
                                                             core::Picture picture) const;
    [[nodiscard]] core::Picture Thumbnail(const std::string& templateName) const;
    [[nodiscard]] std::string DisplayName(const std::string& templateName) const;
    /// True the first time in this run of the level.
    [[nodiscard]] bool FirstGrant();

    /// What the content grants besides the chest, one command per reward.
    [[nodiscard]] virtual std::vector<std::shared_ptr<core::ICommand>> GetRewards() { return {}; }
    /// Fills the star row.
    virtual void CreateStars();
    void AddStar(const std::string& sprite);

    LevelEndedServices services_;
    core::UIValues uiVal_;
    std::vector<std::shared_ptr<core::ICommand>> rewards_;
    std::shared_ptr<core::MessageContentPayloadBase> levelComplete_;

private:
    void CreateStarUI();
    void CreateRewardsUI();
    /// The chest awarded now, saved; none when the player holds too many (or it was given).
    [[nodiscard]] std::shared_ptr<core::ICommand> GetChests();
    [[nodiscard]] engine::GameObject& ScorePanel(const std::vector<std::string>& lines) const;
    bool granted_ = false;
    bool reported_ = false;
};

}  // namespace tarnwell::level
