/*
 * Runs the clock and the kill tally that waves have in common. Tick counts the delay down and
 * calls StartWave, which a derived class supplies. Objects handed to Track are remembered by
 * identifier, OnUnitActorKilled matches reported deaths against them, and CompleteWave closes the
 * wave once the tally reaches the number of names in the settings. A wave has to be owned by a
 * shared_ptr, since these steps call shared_from_this.
 */
#include "level/EnemyWave.h"

#include "core/config/CleanName.h"
#include "core/contracts/actors/IDamageable.h"
#include "core/events/payloads/GameObjectEventPayload.h"
#include "engine/log/Log.h"
#include "engine/scene/Transform.h"
#include "level/WaveObjectivePayload.h"

#include <algorithm>
#include <utility>

namespace tarnwell::level {
namespace {

using core::EventListener;
using core::EventType;

bool IsPlayerCharacter(const std::string& name) {
    return core::ContainsIgnoringCase(name, ".playerunitactor");
}

}  // namespace

// The base is built first, so it reads the prefab repository before services is moved into the
// member.
EnemyWave::EnemyWave(core::EnemyWaveSettings settings, WaveServices services, engine::Container& container,
                     std::int32_t waveIndex)
    : PrefabSpawner(container, services.prefabRepository),
      Settings(std::move(settings)),
      WaveIndex(waveIndex),
      services_(std::move(services)) {
    services_.eventManager->StartListening(EventType::PlayerDeath,
                                           EventListener::Of<&EnemyWave::OnPlayerKilled>(*this));
}

// Undoes the constructor's registration with the same binding. The death listeners are removed
// only if they are still on.
EnemyWave::~EnemyWave() {
    services_.eventManager->StopListening(EventType::PlayerDeath,
                                          EventListener::Of<&EnemyWave::OnPlayerKilled>(*this));
    StopListeningToDeaths();
}

void EnemyWave::StartWaveAsync() {
    // Keeps a second call from registering the handler twice.
    if (listeningToDeaths_)
        return;
    listeningToDeaths_ = true;
    services_.eventManager->StartListening(EventType::UnitActorDeath,
                                           EventListener::Of<&EnemyWave::OnUnitActorKilled>(*this));
    // Both events share one handler, so the same death may arrive twice; the check against Kills
    // absorbs that.
    services_.eventManager->StartListening(EventType::ObjectDestroyed,
                                           EventListener::Of<&EnemyWave::OnUnitActorKilled>(*this));
}

void EnemyWave::StopListeningToDeaths() {
    if (!listeningToDeaths_)
        return;
    listeningToDeaths_ = false;
    services_.eventManager->StopListening(EventType::UnitActorDeath,
                                          EventListener::Of<&EnemyWave::OnUnitActorKilled>(*this));
    services_.eventManager->StopListening(EventType::ObjectDestroyed,
                                          EventListener::Of<&EnemyWave::OnUnitActorKilled>(*this));
}

void EnemyWave::Tick() {
    // A callback may retire this wave; it stays alive until the step is over.
    const auto keep = shared_from_this();
    // A delay of 2 goes to 1 and then 0, with a count-down notice each time, and the wave starts
    // on the third step. A delay of 0 starts on the first. The start needs exactly 0, so delays
    // have to be whole seconds.
    if (StartDelayTimer > 0.0f && StartWaveDelay) {
        StartDelayTimer -= 1.0f;
        OnWaveCountDown.Invoke();
    } else if (StartDelayTimer == 0.0f) {
        // Runs before the two fields change, so StartWave still sees a timer of 0 and
        // StartWaveDelay true. The -1 set afterwards keeps later steps from starting the wave
        // again.
        StartWave();
        StartWaveDelay = false;
        StartDelayTimer = -1.0f;
    } else {
        StartWaveDelay = false;
    }
    // Also runs on the step that starts the wave: a duration set to 10 during StartWave is 9 when
    // this step ends.
    if (WaveDurationRemaining > 0.0f)
        WaveDurationRemaining -= 1.0f;
}

void EnemyWave::ClearAllListeners() {
    OnWaveEnemyKilled = Notification();
    OnWaveCompleted = Notification();
    OnWaveStarted = Notification();
    OnWaveCountDown = Notification();
}

// The length of this list is also the kill target: three enemies and a boss make 4.
std::vector<std::string> EnemyWave::GetEnemies() const {
    std::vector<std::string> all = Settings.Enemies;
    if (!Settings.Boss.empty())
        all.push_back(Settings.Boss);
    return all;
}

// Keeps the identifier rather than a pointer, so the list stays valid after the object is gone.
void EnemyWave::Track(engine::GameObject& spawned) {
    if (const auto* damageable = spawned.GetComponent<core::IDamageable>())
        spawnedEnemies_.push_back(damageable->Id());
    else
        engine::Log::Error("EnemyWave: {0} cannot be counted: it is not damageable", spawned.Name());
}

void EnemyWave::OnPlayerKilled(const core::EventPayloadPtr& /*payload*/) {
    playerKilled_ = true;
}

void EnemyWave::OnUnitActorKilled(const core::EventPayloadPtr& payload) {
    const auto* died = dynamic_cast<const core::GameObjectEventPayload*>(payload.get());
    engine::GameObject* object = died != nullptr ? died->GameObject.Get() : nullptr;
    const auto* damageable = object != nullptr ? object->GetComponent<core::IDamageable>() : nullptr;
    if (damageable == nullptr)
        return;
    // The notifications below may drop the last outside reference to this wave.
    const auto keep = shared_from_this();
    const engine::Guid& id = damageable->Id();
    const bool ours = std::find(spawnedEnemies_.begin(), spawnedEnemies_.end(), id) != spawnedEnemies_.end();
    // A death reported twice counts once.
    const bool counted = std::find(Kills.begin(), Kills.end(), id) != Kills.end();
    // Three conditions guard the tally: not a player character, spawned by this wave, and not yet
    // in Kills.
    if (!IsPlayerCharacter(object->Name()) && ours && !counted) {
        Kills.push_back(id);
        OnWaveEnemyKilled.Invoke();
    }
    // Tested after the death of a damageable object even if it was not counted, so a wave without
    // enemies or boss completes on the first such death.
    if (Kills.size() == GetEnemies().size())
        CompleteWave();
}

void EnemyWave::CompleteWave() {
    if (Complete)
        return;
    const auto keep = shared_from_this();
    // Raised while Complete is still false, whereas callbacks of OnWaveCompleted already see it
    // true. Keep this order if a listener reads the flag.
    services_.eventManager->TriggerEvent(EventType::ObjectiveWaveComplete, Payload(Settings.CompleteMessage));
    StopListeningToDeaths();
    Complete = true;
    OnWaveCompleted.Invoke();
}

// Puts the wave itself in the payload through shared_from_this, so it cannot be called from a
// constructor.
std::shared_ptr<const core::IEventPayload> EnemyWave::Payload(const std::string& message) const {
    auto payload = std::make_shared<WaveObjectivePayload>();
    payload->Wave = shared_from_this();
    payload->Title = Settings.Title;
    payload->Message = message;
    return payload;
}

// Without a world the time stays at 0.
double EnemyWave::Now() const {
    return services_.world != nullptr ? services_.world->GetClock().Time() : 0.0;
}

}  // namespace tarnwell::level
