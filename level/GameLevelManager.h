#pragma once
// The presentation of a level's course: the parameters of the level camera's animation state
// machine follow the level's events (an intro on LevelLoaded and the play view 2 s later, close
// combat while the player wields a melee weapon, a jolt on each hit, the victory and death shots,
// in trailer mode a third-person view while a target is held), and the result dialogs come 1 s
// after LevelComplete and 2 s after PlayerDeath.
//
// The listeners are removed when the manager ends with its scene scope, so that a later level's
// events never reach an earlier level's manager; the delayed dialogs run on task hosts of their
// own in the scene and end with it.

#include "core/config/IPrefabConfigurationProvider.h"
#include "core/contracts/ui/IUserInterfaceStyleFacade.h"
#include "core/events/IEventManager.h"
#include "core/game/ILevelManager.h"
#include "core/scene/ISceneManager.h"
#include "engine/di/Inject.h"
#include "engine/scene/World.h"
#include "engine/time/Task.h"

#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {
class Animator;
}

namespace tarnwell::level {

class GameLevelManager final : public core::ILevelManager {
public:
    /// Seconds from LevelLoaded to the play view.
    static constexpr float kMovementDelay = 2.0f;
    /// Seconds from LevelComplete to the victory dialog.
    static constexpr float kVictoryDelay = 1.0f;
    /// Seconds from PlayerDeath to the defeat dialog.
    static constexpr float kDefeatDelay = 2.0f;

    using Inject =
        engine::Deps<core::IEventManager, core::IPrefabConfigurationProvider, core::IUserInterfaceStyleFacade,
                     core::ISceneManager, engine::Borrowed<engine::World>>;
    GameLevelManager(std::shared_ptr<core::IEventManager> eventManager,
                     std::shared_ptr<core::IPrefabConfigurationProvider> configurationProvider,
                     std::shared_ptr<core::IUserInterfaceStyleFacade> uiStyleFacade,
                     std::shared_ptr<core::ISceneManager> sceneManager, engine::World& world);
    ~GameLevelManager() override;
    GameLevelManager(const GameLevelManager&) = delete;
    GameLevelManager& operator=(const GameLevelManager&) = delete;

    /// Starts listening; a second call changes nothing.
    void Initialise() override;

    /// Sets the bool `name` to `value`, or without a value fires the trigger `name`, on the level
    /// camera's animator; does nothing without one.
    void SetupCameraAnimation(std::string_view name, std::optional<bool> value = std::nullopt);

    void OnLevelLoaded(const core::EventPayloadPtr& payload);
    void OnLevelComplete(const core::EventPayloadPtr& payload);
    void OnPlayerDeath(const core::EventPayloadPtr& payload);
    void OnPlayerHit(const core::EventPayloadPtr& payload);
    void OnInventoryItemWielded(const core::EventPayloadPtr& payload);
    void OnBossSpawned(const core::EventPayloadPtr& payload);
    void OnTargetAcquired(const core::EventPayloadPtr& payload);
    void OnTargetLost(const core::EventPayloadPtr& payload);

private:
    /// Runs `action` after `delay` seconds on a new task host of the scene.
    void DelayedTrigger(float delay, std::function<void()> action);
    static engine::Task AfterSeconds(float delay, std::function<void()> action);
    [[nodiscard]] engine::Animator* CameraAnimator() const;
    [[nodiscard]] std::vector<std::pair<core::EventType, core::EventListener>> Listeners(bool trailerMode);

    std::shared_ptr<core::IEventManager> eventManager_;
    std::shared_ptr<core::IPrefabConfigurationProvider> configurationProvider_;
    std::shared_ptr<core::IUserInterfaceStyleFacade> uiStyleFacade_;
    std::shared_ptr<core::ISceneManager> sceneManager_;
    engine::World& world_;
    bool listening_ = false;
    bool trailerMode_ = false;
};

}  // namespace tarnwell::level
