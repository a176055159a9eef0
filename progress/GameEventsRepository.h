#pragma once
// The interface badges of the whole run ("game.events"): a cached record filled from the
// economy's events (a gain of money or gems, a new weapon) and written by the late tick at most
// once a second when it changed. A file that cannot be read is moved aside and replaced by an
// empty record, so one damaged file never breaks every element that asks for its badge.

#include "core/contracts/progress/IGameEventsRepository.h"
#include "core/events/IEventManager.h"
#include "engine/di/Hooks.h"
#include "engine/di/Inject.h"
#include "engine/io/SaveStorage.h"
#include "engine/time/Clock.h"

#include <memory>
#include <optional>

namespace tarnwell::progress {

class GameEventsRepository final : public core::IGameEventsRepository, public engine::ILateTickable {
public:
    static constexpr const char* kFileName = "game.events";
    /// The weighting of a new weapon's badge, and the most a gain gives.
    static constexpr std::int32_t kFullWeighting = 100;

    using Inject = engine::Deps<core::IEventManager, engine::SaveStorage, engine::Borrowed<engine::Clock>>;
    /// Starts listening to the economy's events at once.
    GameEventsRepository(std::shared_ptr<core::IEventManager> eventManager,
                         std::shared_ptr<engine::SaveStorage> storage, const engine::Clock& clock);
    ~GameEventsRepository() override;
    GameEventsRepository(const GameEventsRepository&) = delete;
    GameEventsRepository& operator=(const GameEventsRepository&) = delete;

    void AddUIElementEffect(const std::string& verb, std::int32_t weighting) override;
    void RemoveUIElementEffect(const std::string& verb) override;
    void AddUIElementHighlight(const std::string& verb, std::int32_t weighting) override;
    void RemoveUIElementHighlight(const std::string& verb) override;
    [[nodiscard]] const core::GameEvents& GetGameEvents() override;

    /// Once a second of game time, writes the record when it changed. A failed write keeps it
    /// marked, is logged and is tried again at the next second.
    void LateTick() override;

    /// The weighting of a badge for a gain of `amount`: 5 to 100; none for a loss or nothing.
    [[nodiscard]] static std::optional<std::int32_t> WeightingOf(float amount);

private:
    /// Starts or stops listening to the economy's events.
    void Listen(void (core::IEventManager::*change)(core::EventType, const core::EventListener&));
    void OnMoney(const core::EventPayloadPtr& payload);
    void OnGems(const core::EventPayloadPtr& payload);
    void OnBalance(const std::string& verb, const core::EventPayloadPtr& payload);
    void OnLoadout(const core::EventPayloadPtr& payload);
    void OnEffectAdded(const core::EventPayloadPtr& payload);
    [[nodiscard]] core::GameEvents& Record();

    std::shared_ptr<core::IEventManager> eventManager_;
    std::shared_ptr<engine::SaveStorage> storage_;
    const engine::Clock& clock_;
    std::optional<core::GameEvents> cache_;
    bool stale_ = false;
    double nextPersist_ = 0;
};

}  // namespace tarnwell::progress
