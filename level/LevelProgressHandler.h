#pragma once
// The run of one level: from LevelLoaded it times the run, adds up the damage the player deals
// (hits by whatever carries the player's tag) and takes, counts shots, hits and kills per weapon,
// and every 5 s shows the points and money on the player's health bar, saves the player's health
// and shield and merges the newest objective state into the level's saved progress. When the last
// spawned objective completes it computes the level-end figures (points, time, best time,
// attempts, stars), publishes them for saving and queues LevelComplete with the victory dialog
// 4 s later.
//
// Best times keep the shorter run; only completed runs set one, and a stored "00:00" means none
// yet. Seconds that round to 60 carry into the minutes. Only objects last hit by the player count
// as the weapon's kills. A completion without a matching spawn is ignored. Every listener and the
// 5 s step stop at the first exit event (LevelComplete, LevelFailed, LevelQuitting, PlayerDeath),
// so nothing of the level is written after it ended.

#include "core/contracts/inventory/IPlayerInventoryRepository.h"
#include "core/contracts/progress/ILevelProgressRepository.h"
#include "core/contracts/progress/ILevelRepository.h"
#include "core/contracts/ui/IUserInterfaceStyleFacade.h"
#include "core/events/IEventManager.h"
#include "core/game/ILevelMapGenerator.h"
#include "core/levels/ILevel.h"
#include "core/scene/ISceneManager.h"
#include "engine/di/Hooks.h"
#include "engine/di/Inject.h"
#include "engine/io/Guid.h"
#include "engine/time/Clock.h"
#include "level/ILevelProgressHandler.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace tarnwell::level {

class LevelProgressHandler final : public ILevelProgressHandler,
                                   public engine::IInitializable,
                                   public engine::ITickable {
public:
    /// Seconds after the last objective's completion at which LevelComplete comes.
    static constexpr float kLevelCompleteDelay = 4.0f;
    /// Seconds between two shows of the points and saves of the player's state.
    static constexpr int kUpdateInterval = 5;

    using Inject = engine::Deps<core::ILevelRepository, core::ILevelProgressRepository,
                                engine::Maybe<core::ILevelMapGenerator>, core::ISceneManager,
                                core::IPlayerInventoryRepository, core::IUserInterfaceStyleFacade,
                                core::IEventManager, engine::Borrowed<engine::Clock>>;
    LevelProgressHandler(std::shared_ptr<core::ILevelRepository> levelRepository,
                         std::shared_ptr<core::ILevelProgressRepository> levelProgressRepository,
                         std::shared_ptr<core::ILevelMapGenerator> lvlMapGen,
                         std::shared_ptr<core::ISceneManager> sceneManager,
                         std::shared_ptr<core::IPlayerInventoryRepository> inventoryRepository,
                         std::shared_ptr<core::IUserInterfaceStyleFacade> uiStyleFacade,
                         std::shared_ptr<core::IEventManager> eventManager, const engine::Clock& clock);
    ~LevelProgressHandler() override;
    LevelProgressHandler(const LevelProgressHandler&) = delete;
    LevelProgressHandler& operator=(const LevelProgressHandler&) = delete;

    /// Listens to the exit events, LevelLoaded, ObjectiveSpawned and ObjectiveProgressUpdated.
    void Initialize() override;
    /// After LevelLoaded and until an exit event: the initial inventory about 1 s in, and the
    /// 5 s step.
    void Tick() override;

    [[nodiscard]] std::vector<core::WeaponStatistic> GetLevelWeaponStatistics() const override;
    [[nodiscard]] core::UIValues GetLevelCompletionStats() override;
    [[nodiscard]] const std::optional<std::vector<std::shared_ptr<core::IInventoryItem>>>&
    GetInitialInventory() const override {
        return initialInventory_;
    }

    /// "mm:ss" of a run of `seconds`, the seconds rounded half to even and 60 carried.
    [[nodiscard]] static std::string TimeText(double seconds);

    void LevelUnloaded(const core::EventPayloadPtr& payload);
    void LevelLoaded(const core::EventPayloadPtr& payload);
    void ObjectiveSpawned(const core::EventPayloadPtr& payload);
    void ObjectiveComplete(const core::EventPayloadPtr& payload);
    void ObjectiveProgressUpdated(const core::EventPayloadPtr& payload);
    void ObjectsHit(const core::EventPayloadPtr& payload);
    void BulletsShot(const core::EventPayloadPtr& payload);
    void ObjectsDestroyed(const core::EventPayloadPtr& payload);

private:
    struct LastHit {
        engine::Guid target;
        bool byPlayer = false;
    };

    void SaveObjectiveProgress();
    void CalculateStats();
    void RecordInventory();
    void UpdatePlayer();
    void UpdateDictionary(const std::string& weapon, float damage, int hits, int kills, int shots);
    /// The template name of the item in player 1's active slot; empty when there is none.
    [[nodiscard]] std::string WieldedWeapon() const;
    [[nodiscard]] std::string CurrentLevelName() const;
    /// The saved progress of the level, or a fresh one named after it.
    [[nodiscard]] std::shared_ptr<core::LevelProgress> ProgressOf(const std::string& level) const;
    [[nodiscard]] std::size_t GridEnemies() const;
    [[nodiscard]] std::int32_t Points() const;
    void RememberHit(engine::GameObject* target, bool byPlayer);
    [[nodiscard]] std::vector<std::pair<core::EventType, core::EventListener>> SceneListeners();
    [[nodiscard]] std::vector<std::pair<core::EventType, core::EventListener>> PlayListeners();
    void StopListening();

    std::shared_ptr<core::ILevelRepository> levelRepository_;
    std::shared_ptr<core::ILevelProgressRepository> levelProgressRepository_;
    std::shared_ptr<core::ILevelMapGenerator> lvlMapGen_;
    std::shared_ptr<core::ISceneManager> sceneManager_;
    std::shared_ptr<core::IPlayerInventoryRepository> inventoryRepository_;
    std::shared_ptr<core::IUserInterfaceStyleFacade> uiStyleFacade_;
    std::shared_ptr<core::IEventManager> eventManager_;
    const engine::Clock& clock_;

    std::string levelName_;
    float updateTimer_ = 10.0f;
    double timer_ = 0.0;
    std::int32_t enemiesKilledStat_ = 0;
    std::int32_t totalEnemies_ = 0;
    float damageTaken_ = 0.0f;
    bool lvlCompleted_ = false;
    float dmgDealt_ = 0.0f;
    std::vector<core::WeaponStatistic> weaponStats_;  // in the order first counted
    std::vector<std::shared_ptr<core::LevelProgress>> objectiveProgressStack_;
    std::optional<core::UIValues> uiVals_;
    std::optional<std::vector<std::shared_ptr<core::IInventoryItem>>> initialInventory_;
    bool initialized_ = false;
    std::int32_t objectivesActive_ = 0;
    std::shared_ptr<core::ILevel> level_;
    bool initialised_ = false;
    bool ended_ = false;
    bool listeningToPlay_ = false;
    double nextUpdate_ = 0.0;
    std::int32_t points_ = 0;
    std::vector<LastHit> lastHits_;
};

}  // namespace tarnwell::level
