#pragma once
// An objective around one non-player character: it waits for the interactive objectives it
// depends on, puts the character in at its own place, brings in the character's party when the
// character turns to attack, and completes when an interaction with the character concludes (both
// variants) or when the character dies (the destroy variant). After completion it keeps spawning
// its completion rewards on their intervals and its follow-up characters ("consequences").
//
// Its state is kept in the level's saved progress under the objective's identifier, so a
// completed objective stays complete when the level is played again: no character comes, and the
// rewards go on where their intervals left off. The identifier is the objective's Id for the
// composite objective.
//
// Each listener is added once and lives as long as the component; the bus skips the listeners of
// a destroyed component.

#include "core/config/IPrefabConfigurationProvider.h"
#include "core/contracts/actors/BehaviouralState.h"
#include "core/contracts/progress/ILevelProgressRepository.h"
#include "core/events/IEventManager.h"
#include "core/events/payloads/GameObjectEventPayload.h"
#include "core/game/ILevelMapGenerator.h"
#include "core/levels/IObjective.h"
#include "core/levels/InteractiveObjectiveStatus.h"
#include "core/levels/ObjectiveSettings.h"
#include "core/prefabs/IGamePrefabRepository.h"
#include "core/scene/ISceneManager.h"
#include "engine/di/Container.h"
#include "engine/di/Inject.h"
#include "engine/io/Guid.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/time/Task.h"

#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tarnwell::level {

class InteractiveObjective : public engine::Component, public core::IObjective {
public:
    /// Least seconds between two writes of the progress for a reward whose interval is shorter.
    static constexpr double kLeastRewardSaveInterval = 1.0;

    using Inject =
        engine::Deps<core::ILevelProgressRepository, engine::Container, core::IGamePrefabRepository,
                     core::ISceneManager, engine::Maybe<core::ILevelMapGenerator>, core::IEventManager,
                     core::IPrefabConfigurationProvider>;
    InteractiveObjective(std::shared_ptr<core::ILevelProgressRepository> levelProgressRepository,
                         engine::Container& container,
                         std::shared_ptr<core::IGamePrefabRepository> prefabRepository,
                         std::shared_ptr<core::ISceneManager> sceneManager,
                         std::shared_ptr<core::ILevelMapGenerator> levelMapGenerator,
                         std::shared_ptr<core::IEventManager> eventManager,
                         std::shared_ptr<core::IPrefabConfigurationProvider> prefabConfig);

    /// Runs the variant's start task.
    void Start() override;
    /// Spawns what is queued; while complete, the rewards and consequences.
    void Update() override;

    [[nodiscard]] bool IsComplete() const override { return status_->IsComplete(); }
    [[nodiscard]] bool IsFailed() const override { return status_->IsFailed(); }
    /// The objective's identifier (its settings' Id).
    [[nodiscard]] const std::string& Id() const override { return objectiveId_; }

    [[nodiscard]] const std::shared_ptr<core::InteractiveObjectiveStatus>& InteractiveObjectiveStatus()
        const {
        return status_;
    }
    /// True once the character has been queued; false while the objective waits.
    [[nodiscard]] bool IsActive() const { return isActive_; }
    /// The objective's character, or none.
    [[nodiscard]] engine::GameObject* SpawnedObject() const { return spawnedObject_.Get(); }
    /// The reward lying on the ground, or none.
    [[nodiscard]] engine::GameObject* CurrentReward() const { return currentReward_.Get(); }
    /// The live follow-up characters.
    [[nodiscard]] std::size_t ConsequenceCount() const;

    void OnUnitActorDeathEvent(const core::EventPayloadPtr& payload);
    void OnBehaviouralStateChanged(const core::EventPayloadPtr& payload);
    void OnInteractionConcluded(const core::EventPayloadPtr& payload);
    void OnObjectiveComplete(const core::EventPayloadPtr& payload);

protected:
    /// The variant's order of Initialise, the gate and listening to conclusions.
    virtual engine::Task StartSequence() = 0;
    /// The death of a character; the destroy variant completes on its own character's.
    virtual void OnUnitActorDeath(const core::GameObjectEventPayload& payload);

    /// Restores and records the status, announces the objective, listens to deaths and states.
    engine::Task Initialise();
    /// The dependency gate: queues the character once every recorded dependency is complete.
    void SpawnObjectivePrefabs();
    void ListenToConclusions();
    void StopListeningToConclusions();
    /// Marks the objective complete by `how`, saves and announces it.
    void Complete(core::ObjectiveType how);
    void SaveObjectiveProgress();
    [[nodiscard]] bool IsObjectiveCharacter(const core::GameObjectEventPayload& payload) const;
    [[nodiscard]] const core::InteractiveObjectiveSettings& Settings() const { return settings_; }
    [[nodiscard]] bool HasConsequences() const;

    std::shared_ptr<core::IEventManager> eventManager_;

private:
    [[nodiscard]] std::shared_ptr<core::LevelProgress> Progress() const;
    [[nodiscard]] std::string CurrentLevelName() const;
    engine::GameObject* SpawnPrefab(const std::string& name);
    void SpawnQueued();
    void SpawnRewards();
    void SpawnConsequences();
    void Raise(core::EventType kind, engine::GameObject& object, const core::IPrefabConfiguration* config);
    engine::Task SetBehaviourAfterFixedStep(engine::Handle<engine::GameObject> who,
                                            core::BehaviouralState state);

    std::shared_ptr<core::ILevelProgressRepository> levelProgressRepository_;
    engine::Container& container_;
    std::shared_ptr<core::IGamePrefabRepository> prefabRepository_;
    std::shared_ptr<core::ISceneManager> sceneManager_;
    std::shared_ptr<core::ILevelMapGenerator> levelMapGenerator_;
    std::shared_ptr<core::IPrefabConfigurationProvider> prefabConfig_;

    std::shared_ptr<core::InteractiveObjectiveStatus> status_ =
        std::make_shared<core::InteractiveObjectiveStatus>();
    bool isActive_ = false;
    const core::IPrefabConfiguration* prefabConfiguration_ = nullptr;
    std::string objectiveId_;
    double lastSpawnedConsequence_ = 0.0;
    engine::Handle<engine::GameObject> currentReward_;
    core::InteractiveObjectiveSettings settings_;
    std::vector<engine::Guid> interactibleIds_;
    engine::Handle<engine::GameObject> spawnedObject_;
    std::deque<std::string> spawnQueue_;
    std::deque<std::string> partySpawnQueue_;
    std::map<std::string, engine::Handle<engine::GameObject>> spawnedConsequences_;  // by identifier text
    engine::Handle<engine::GameObject> tempPartyActor_;
    bool partyCalled_ = false;
    bool listeningToConclusions_ = false;
    bool listeningToDependencies_ = false;
    bool listeningToDeaths_ = false;
    double lastRewardSave_ = -1e9;
};

/// Completes when an interaction with its character concludes.
class InteractInteractiveObjective final : public InteractiveObjective {
public:
    using InteractiveObjective::InteractiveObjective;

protected:
    engine::Task StartSequence() override;
};

/// Completes when its character dies, or when an interaction with it concludes.
class DestroyInteractiveObjective final : public InteractiveObjective {
public:
    using InteractiveObjective::InteractiveObjective;

protected:
    engine::Task StartSequence() override;
    void OnUnitActorDeath(const core::GameObjectEventPayload& payload) override;
};

}  // namespace tarnwell::level
