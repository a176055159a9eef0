#pragma once
// Turns the level's events into what the player notices around the fight: short alerts when a
// wave starts or completes and when a wave objective completes, off-screen markers on the
// character of an active interactive objective, on completion rewards and on the current target
// (with a pulse), a spin on discarded items and dropped weapons, the emptying of a dead actor's
// inventory, and at every level load the two rewards a rewarded video can release.
//
// It stops at the first level-exit event (LevelQuitting, PlayerDeath, LevelFailed,
// LevelComplete): from then on it holds no marker and no listener. It also stops listening when
// it ends with its scene.

#include "core/config/IPrefabConfigurationProvider.h"
#include "core/contracts/progress/IRewardRepository.h"
#include "core/contracts/ui/ISpriteRepository.h"
#include "core/contracts/ui/IUserInterfaceStyleFacade.h"
#include "core/events/IEventManager.h"
#include "engine/di/Container.h"
#include "engine/di/Hooks.h"
#include "engine/di/Inject.h"
#include "engine/scene/Handle.h"
#include "engine/tween/Tween.h"

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace engine {
class WaypointIndicator;
}

namespace tarnwell::level {

class LevelEventHandler final : public engine::IInitializable {
public:
    /// The level-played reward when the game settings name none.
    static constexpr const char* kDefaultLevelPlayedReward = "500.money";
    /// The second reward of every level load.
    static constexpr const char* kGemsReward = "3.gems";

    using Inject =
        engine::Deps<core::IEventManager, core::IUserInterfaceStyleFacade, core::ISpriteRepository,
                     core::IRewardRepository, core::IPrefabConfigurationProvider, engine::Container>;
    LevelEventHandler(std::shared_ptr<core::IEventManager> eventManager,
                      std::shared_ptr<core::IUserInterfaceStyleFacade> facade,
                      std::shared_ptr<core::ISpriteRepository> spriteRepository,
                      std::shared_ptr<core::IRewardRepository> rewardRepository,
                      std::shared_ptr<core::IPrefabConfigurationProvider> configurationProvider,
                      engine::Container& container);
    ~LevelEventHandler() override;
    LevelEventHandler(const LevelEventHandler&) = delete;
    LevelEventHandler& operator=(const LevelEventHandler&) = delete;

    void Initialize() override;

    /// The objective and reward markers made or enabled in this level.
    [[nodiscard]] std::vector<engine::WaypointIndicator*> Waypoints() const;

    void OnObjectiveComplete(const core::EventPayloadPtr& payload);
    void OnWaveStarted(const core::EventPayloadPtr& payload);
    void OnWaveComplete(const core::EventPayloadPtr& payload);
    void OnUnitActorDeath(const core::EventPayloadPtr& payload);
    void OnItemDropped(const core::EventPayloadPtr& payload);
    void OnTargetAcquired(const core::EventPayloadPtr& payload);
    void OnTargetLost(const core::EventPayloadPtr& payload);
    void OnObjectiveSpawned(const core::EventPayloadPtr& payload);
    void OnObjectiveStarted(const core::EventPayloadPtr& payload);
    void OnAiStateChanged(const core::EventPayloadPtr& payload);
    void OnObjectiveRewardSpawned(const core::EventPayloadPtr& payload);
    void OnExitLevel(const core::EventPayloadPtr& payload);
    void OnLevelLoaded(const core::EventPayloadPtr& payload);

    /// The alert text of a wave's start: its title (else "Wave " and its number), then its message.
    [[nodiscard]] static std::string WaveStartText(const std::string& title, const std::string& name,
                                                   const std::string& message);

private:
    [[nodiscard]] std::vector<std::pair<core::EventType, core::EventListener>> Listeners();
    void Listen(bool on);
    void Alert(const std::string& text);
    void StoreReward(const std::string& prefabName);
    void Remember(engine::WaypointIndicator& marker);

    std::shared_ptr<core::IEventManager> eventManager_;
    std::shared_ptr<core::IUserInterfaceStyleFacade> facade_;
    std::shared_ptr<core::ISpriteRepository> spriteRepository_;
    std::shared_ptr<core::IRewardRepository> rewardRepository_;
    std::shared_ptr<core::IPrefabConfigurationProvider> configurationProvider_;
    engine::Container& container_;
    std::vector<engine::Handle<engine::WaypointIndicator>> waypoints_;
    std::optional<engine::Tween> sequence_;
    bool listening_ = false;
};

}  // namespace tarnwell::level
