/*
 * Runs one story objective: it spawns a character, waits for its interaction to conclude or for
 * its death, then records completion and hands out rewards and consequences. Start launches a
 * sequence chosen by the subclass, which awaits Initialise before anything is queued. Event
 * handlers mostly change the status or fill queues, and Update does the spawning from them, frame
 * by frame. The status object is shared with the level's progress record, which is how other
 * objectives see whether their dependencies are met. Characters are recognised by the id of their
 * damageable component, collected when they spawn.
 */
#include "level/InteractiveObjective.h"

#include "core/config/CleanName.h"
#include "core/contracts/actors/IAISystem.h"
#include "core/contracts/actors/IDamageable.h"
#include "core/contracts/actors/IInteractive.h"
#include "core/events/payloads/LevelProgressPayload.h"
#include "core/game/WithHealthBar.h"
#include "core/settings/InteractionSettings.h"
#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "level/PrefabSpawner.h"

#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <exception>
#include <utility>

namespace tarnwell::level {
namespace {

using core::EventListener;
using core::EventType;

// Converts reward intervals to DateTime ticks: an interval of 60 seconds becomes 600,000,000
// ticks.
constexpr std::int64_t kTicksPerSecond = 10'000'000;

// Null for a missing object or one without a damageable component. The result points at the
// component's own id, so callers copy the value if they keep it.
const engine::Guid* IdOf(const engine::GameObject* object) {
    const auto* damageable = object != nullptr ? object->GetComponent<core::IDamageable>() : nullptr;
    return damageable != nullptr ? &damageable->Id() : nullptr;
}

// Turns `object` about the vertical axis so that it faces `target`.
void Face(engine::GameObject& object, const glm::vec3& target) {
    glm::vec3 toward = target - object.GetTransform().Position();
    toward.y = 0.0f;
    // Standing right above or below the target leaves no horizontal direction, and normalising a
    // zero vector would give NaN. Otherwise an offset of (3, 5, 4) is flattened to (3, 0, 4),
    // length 5, and the object looks along (0.6, 0, 0.8).
    if (glm::length(toward) < 1e-4f)
        return;
    object.GetTransform().SetRotation(glm::quatLookAtLH(glm::normalize(toward), glm::vec3(0.0f, 1.0f, 0.0f)));
}

}  // namespace

InteractiveObjective::InteractiveObjective(
    std::shared_ptr<core::ILevelProgressRepository> levelProgressRepository, engine::Container& container,
    std::shared_ptr<core::IGamePrefabRepository> prefabRepository,
    std::shared_ptr<core::ISceneManager> sceneManager,
    std::shared_ptr<core::ILevelMapGenerator> levelMapGenerator,
    std::shared_ptr<core::IEventManager> eventManager,
    std::shared_ptr<core::IPrefabConfigurationProvider> prefabConfig)
    : eventManager_(std::move(eventManager)),
      levelProgressRepository_(std::move(levelProgressRepository)),
      container_(container),
      prefabRepository_(std::move(prefabRepository)),
      sceneManager_(std::move(sceneManager)),
      levelMapGenerator_(std::move(levelMapGenerator)),
      prefabConfig_(std::move(prefabConfig)) {}

void InteractiveObjective::Start() {
    StartTask(StartSequence());
}

// Empty when there is no scene context or no current level; progress is then looked up and stored
// under the empty name.
std::string InteractiveObjective::CurrentLevelName() const {
    const auto& context = sceneManager_->SceneContext();
    const auto& level = context != nullptr ? context->CurrentLevel() : nullptr;
    return level != nullptr ? level->LevelName() : std::string();
}

// Null also stands for a load that threw, so callers handle both cases in the same way.
std::shared_ptr<core::LevelProgress> InteractiveObjective::Progress() const {
    try {
        return levelProgressRepository_->GetLevelProgress(CurrentLevelName());
    } catch (const std::exception& e) {
        // A damaged save must not keep the story from playing: the objective starts afresh.
        engine::Log::Error("InteractiveObjective: {0}", e.what());
        return nullptr;
    }
}

engine::Task InteractiveObjective::Initialise() {
    prefabConfiguration_ = prefabConfig_->GetConfigFor(&Owner());
    // Without objective settings in the configuration, settings_ keeps the values it had.
    if (prefabConfiguration_ != nullptr &&
        prefabConfiguration_->HoldsConfigurationOf<core::InteractiveObjectiveSettings>(
            core::Config::ObjectiveSettings))
        settings_ = prefabConfiguration_->GetConfigurationValue<core::InteractiveObjectiveSettings>(
            core::Config::ObjectiveSettings);
    objectiveId_ = settings_.Id;
    status_ = std::make_shared<core::InteractiveObjectiveStatus>();
    // A saved status of the right type replaces the fresh one. It is the same object the record
    // holds, so later changes through status_ show up in that record as well.
    if (const auto progress = Progress(); progress != nullptr && progress->Objectives) {
        const auto found = progress->Objectives->find(objectiveId_);
        if (found != progress->Objectives->end()) {
            if (auto saved = std::dynamic_pointer_cast<core::InteractiveObjectiveStatus>(found->second))
                status_ = std::move(saved);
        }
    }
    // The status is recorded even while incomplete. SpawnObjectivePrefabs ignores dependencies
    // that have no record, so an objective that skipped this step would not hold back those that
    // depend on it.
    SaveObjectiveProgress();
    if (!status_->IsComplete())
        Raise(EventType::ObjectiveSpawned, Owner(), prefabConfiguration_);
    // One flag guards both listeners below, so running Initialise again does not register them
    // twice.
    if (!listeningToDeaths_) {
        listeningToDeaths_ = true;
        eventManager_->StartListening(EventType::UnitActorDeath,
                                      EventListener::Of<&InteractiveObjective::OnUnitActorDeathEvent>(*this));
        eventManager_->StartListening(
            EventType::AIBehaviouralStateChanged,
            EventListener::Of<&InteractiveObjective::OnBehaviouralStateChanged>(*this));
    }
    // All the setup above comes before this only suspension. The subclass sequences go on a frame
    // later, with settings, status and listeners in place.
    co_await engine::NextFrame();
}

// Called once by the start sequence and again whenever an objective completes, so it must tolerate
// repeats: a living character, a waiting queue entry or a completed status ends it at once. It
// only queues the name; SpawnQueued creates the object.
void InteractiveObjective::SpawnObjectivePrefabs() {
    if (spawnedObject_.Get() != nullptr || !spawnQueue_.empty() || status_->IsComplete())
        return;
    isActive_ = false;
    const auto progress = Progress();
    // Without a progress record, or without recorded objectives, the dependencies are not checked
    // and the character is queued.
    if (!settings_.ObjectiveDependencies.empty() && progress != nullptr && progress->Objectives) {
        for (const std::string& dependency : settings_.ObjectiveDependencies) {
            const auto found = progress->Objectives->find(dependency);
            // An identifier nobody recorded holds nothing back.
            if (found == progress->Objectives->end() || found->second == nullptr ||
                found->second->IsComplete())
                continue;
            // The first unfinished dependency is enough to wait. With A complete and B not, the
            // listener is added once and nothing is queued; when B completes, OnObjectiveComplete
            // comes back here and all dependencies are checked again.
            if (!listeningToDependencies_) {
                listeningToDependencies_ = true;
                eventManager_->StartListening(
                    EventType::ObjectiveComplete,
                    EventListener::Of<&InteractiveObjective::OnObjectiveComplete>(*this));
            }
            return;
        }
    }
    isActive_ = true;
    spawnQueue_.push_back(settings_.InteractivePrefabName);
}

// Which objective completed does not matter, since SpawnObjectivePrefabs rechecks every dependency
// itself.
void InteractiveObjective::OnObjectiveComplete(const core::EventPayloadPtr& payload) {
    if (dynamic_cast<const core::GameObjectEventPayload*>(payload.get()) != nullptr)
        SpawnObjectivePrefabs();
}

// The flag is shared with StopListeningToConclusions, so repeated calls to either one do nothing.
void InteractiveObjective::ListenToConclusions() {
    if (listeningToConclusions_)
        return;
    listeningToConclusions_ = true;
    eventManager_->StartListening(EventType::InteractionConcluded,
                                  EventListener::Of<&InteractiveObjective::OnInteractionConcluded>(*this));
}

void InteractiveObjective::StopListeningToConclusions() {
    if (!listeningToConclusions_)
        return;
    listeningToConclusions_ = false;
    eventManager_->StopListening(EventType::InteractionConcluded,
                                 EventListener::Of<&InteractiveObjective::OnInteractionConcluded>(*this));
}

// Rewards and consequences are considered on every frame after completion, including when the
// level is loaded with the objective already complete.
void InteractiveObjective::Update() {
    SpawnQueued();
    if (status_->IsComplete()) {
        SpawnRewards();
        SpawnConsequences();
    }
}

// Takes at most one name from each queue per frame, so a party of 3 arrives over three updates. A
// name whose spawn fails has already been removed and is not tried again on the next frame.
void InteractiveObjective::SpawnQueued() {
    if (!spawnQueue_.empty()) {
        engine::Log::Info("InteractiveObjective: {0} SpawnQueue count: {1}", Owner().Name(),
                          spawnQueue_.size());
        // Copied, because pop_front destroys the element that front refers to.
        const std::string name = spawnQueue_.front();
        spawnQueue_.pop_front();
        if (engine::GameObject* character = SpawnPrefab(name)) {
            spawnedObject_ = character;
            // Ids are collected for the main character only. They stay listed after the object is
            // gone.
            if (const engine::Guid* id = IdOf(character))
                interactibleIds_.push_back(*id);
            Raise(EventType::ObjectiveStarted, Owner(), prefabConfiguration_);
            StartTask(SetBehaviourAfterFixedStep(character, core::BehaviouralState::IdleNeutral));
        }
    }
    if (!partySpawnQueue_.empty()) {
        const std::string name = partySpawnQueue_.front();
        partySpawnQueue_.pop_front();
        if (engine::GameObject* member = SpawnPrefab(name)) {
            tempPartyActor_ = member;
            StartTask(SetBehaviourAfterFixedStep(member, core::BehaviouralState::Alert));
        }
    }
}

// The common path for the character, its party and the consequences: each appears at the
// objective's own position and rotation, is dropped onto the surface, turned towards player 1 if
// there is one, and given a health bar and a dialog. Null when the repository yields no object;
// callers must check.
engine::GameObject* InteractiveObjective::SpawnPrefab(const std::string& name) {
    engine::Log::Info("InteractiveObjective: Spawning prefab: {0}", name);
    const engine::Transform& at = Owner().GetTransform();
    engine::GameObject* made = prefabRepository_->GetGameObject(name, at.Position(), at.Rotation(), false);
    if (made == nullptr)
        return nullptr;
    PrefabSpawner::DropOntoSurface(GetWorld(), *made);
    if (levelMapGenerator_ != nullptr) {
        if (engine::GameObject* player = levelMapGenerator_->GetPlayer1())
            Face(*made, player->GetTransform().Position());
    }
    core::WithHealthBar(*made, container_, engine::RenderMode::WorldSpace);
    core::WithActorDialog(*made, container_, engine::RenderMode::WorldSpace);
    return made;
}

// Takes a handle, not a pointer, because the object may be destroyed during the wait; it is
// resolved only after the fixed step.
engine::Task InteractiveObjective::SetBehaviourAfterFixedStep(engine::Handle<engine::GameObject> who,
                                                              core::BehaviouralState state) {
    co_await engine::NextFixedStep();
    engine::GameObject* object = who.Get();
    auto* ai = object != nullptr ? object->GetComponent<core::IAISystem>() : nullptr;
    if (ai != nullptr)
        ai->SetBehaviour(state);
}

// Compares ids, not objects. Something without a damageable component has no id and so never
// matches.
bool InteractiveObjective::IsObjectiveCharacter(const core::GameObjectEventPayload& payload) const {
    const engine::Guid* id = IdOf(payload.GameObject.Get());
    return id != nullptr &&
           std::find(interactibleIds_.begin(), interactibleIds_.end(), *id) != interactibleIds_.end();
}

// The party comes once, the first time the character turns to attack; its members never count
// as the objective's character.
void InteractiveObjective::OnBehaviouralStateChanged(const core::EventPayloadPtr& payload) {
    const auto* changed = dynamic_cast<const core::GameObjectEventPayload*>(payload.get());
    if (changed == nullptr || partyCalled_ || !IsObjectiveCharacter(*changed))
        return;
    // The pointer form of any_cast gives null for a context of another type, where the reference
    // form would throw.
    const auto* state = std::any_cast<core::BehaviouralState>(&changed->PayloadContext);
    if (state == nullptr || *state != core::BehaviouralState::Attacking)
        return;
    const core::IPrefabConfiguration* config = prefabConfig_->GetConfigFor(changed->GameObject.Get());
    const auto* interaction =
        config != nullptr
            ? config->GetConfigurationRecord<core::InteractionSettings>(core::Config::InteractionSettings)
            : nullptr;
    if (interaction == nullptr || interaction->Party.empty())
        return;
    // Set only once a party is really found, so a character without one leaves the flag open.
    partyCalled_ = true;
    partySpawnQueue_.insert(partySpawnQueue_.end(), interaction->Party.begin(), interaction->Party.end());
}

void InteractiveObjective::OnInteractionConcluded(const core::EventPayloadPtr& payload) {
    const auto* concluded = dynamic_cast<const core::GameObjectEventPayload*>(payload.get());
    if (concluded == nullptr || status_->IsComplete() || !IsObjectiveCharacter(*concluded))
        return;
    // Completion comes first, so the status is already recorded when the character's interaction
    // is changed. It also makes a further conclusion event stop at the IsComplete check above.
    Complete(core::ObjectiveType::Interact);
    // Resolved after Complete has raised its events, whose handlers may have removed the
    // character; hence the null check on it below.
    engine::GameObject* character = concluded->GameObject.Get();
    const core::IPrefabConfiguration* config = prefabConfig_->GetConfigFor(character);
    const auto* interaction =
        config != nullptr
            ? config->GetConfigurationRecord<core::InteractionSettings>(core::Config::InteractionSettings)
            : nullptr;
    auto* interactive = character != nullptr ? character->GetComponent<core::IInteractive>() : nullptr;
    // Switches the character to its configured follow-up interaction, if it has one.
    if (interaction != nullptr && interaction->CompletedInteraction && interactive != nullptr)
        interactive->SetInteractionOverride(*interaction->CompletedInteraction);
    StopListeningToConclusions();
}

// The order matters: the status is changed and saved before ObjectiveComplete is raised, because
// waiting objectives answer that event by reading the progress again. Raised earlier, they could
// still find this one unfinished and stay held back. The completion type later decides which
// rewards and consequences apply.
void InteractiveObjective::Complete(core::ObjectiveType how) {
    status_->SetIsComplete(true);
    status_->SetObjectiveCompletionType(how);
    SaveObjectiveProgress();
    Raise(EventType::ObjectiveComplete, Owner(), prefabConfiguration_);
}

// Unpacks the event and passes it to OnUnitActorDeath, which DestroyInteractiveObjective extends.
void InteractiveObjective::OnUnitActorDeathEvent(const core::EventPayloadPtr& payload) {
    if (const auto* death = dynamic_cast<const core::GameObjectEventPayload*>(payload.get()))
        OnUnitActorDeath(*death);
}

void InteractiveObjective::OnUnitActorDeath(const core::GameObjectEventPayload& payload) {
    // Deaths of units that are not consequences have no entry, and erasing a missing key does
    // nothing.
    if (const engine::Guid* id = IdOf(payload.GameObject.Get()))
        spawnedConsequences_.erase(id->ToString());
}

bool InteractiveObjective::HasConsequences() const {
    return settings_.Consequences && !settings_.Consequences->empty();
}

// Puts the status into the level's record, creating the record or its objective map if needed, and
// asks for a save by event. An exception from the handlers is logged and goes no further, so the
// objective carries on with the status in memory.
void InteractiveObjective::SaveObjectiveProgress() {
    auto progress = Progress();
    if (progress == nullptr) {
        progress = std::make_shared<core::LevelProgress>();
        progress->Name = CurrentLevelName();
    }
    if (!progress->Objectives)
        progress->Objectives.emplace();
    (*progress->Objectives)[objectiveId_] = status_;
    try {
        eventManager_->TriggerEvent(EventType::SaveLevelProgress,
                                    std::make_shared<const core::LevelProgressPayload>(progress));
    } catch (const std::exception& e) {
        // The record stays cached for the next write.
        engine::Log::Error("InteractiveObjective: {0}", e.what());
    }
}

// Rewards are given only if the objective was completed in the way its settings name: one set to
// Destroy but finished by a conversation gives none.
void InteractiveObjective::SpawnRewards() {
    if (!settings_.CompletionRewardPrefabs || settings_.CompletionRewardPrefabs->empty() ||
        settings_.ObjectiveType != status_->ObjectiveCompletionType())
        return;
    for (const auto& [name, interval] : *settings_.CompletionRewardPrefabs) {
        const core::DateTime now = core::DateTime::UtcNow();
        // Measured in UTC time against the stored stamp, so time spent outside the level counts
        // too. With an interval of 60 seconds, a reward is due once more than 60 have passed.
        if (now.Ticks() - status_->LastRewarded().Ticks() <= interval.count() * kTicksPerSecond)
            continue;
        // A reward that still exists is not doubled. The stamp below moves on all the same, so
        // after it disappears the next one waits for the running interval to end.
        if (currentReward_.Get() == nullptr) {
            const engine::Transform& at = Owner().GetTransform();
            engine::GameObject* reward =
                prefabRepository_->GetGameObject(name, at.Position(), at.Rotation(), true);
            if (reward != nullptr) {
                const core::IPrefabConfiguration* config = prefabConfig_->GetConfigFor(reward);
                // A configured rotation replaces the objective's own, which the reward was created
                // with.
                if (config != nullptr && config->HoldsConfigurationOf<glm::vec3>(core::Config::SpawnRotation))
                    reward->GetTransform().SetEulerAngles(
                        config->GetConfigurationValue<glm::vec3>(core::Config::SpawnRotation));
                currentReward_ = reward;
                Raise(EventType::ObjectiveRewardSpawned, *reward, config);
            }
        }
        status_->SetLastRewarded(now);
        // A short interval would otherwise write the completed level's file every frame.
        const double clock = GetWorld().GetClock().Time();
        // Only the write is held back; the stamp in memory is always current and goes out with the
        // next save.
        if (clock - lastRewardSave_ >= kLeastRewardSaveInterval) {
            lastRewardSave_ = clock;
            SaveObjectiveProgress();
        }
    }
}

// Counts living objects only, since an object removed without a death event leaves an expired
// handle in the map.
std::size_t InteractiveObjective::ConsequenceCount() const {
    return static_cast<std::size_t>(
        std::count_if(spawnedConsequences_.begin(), spawnedConsequences_.end(),
                      [](const auto& entry) { return entry.second.Get() != nullptr; }));
}

void InteractiveObjective::SpawnConsequences() {
    if (!HasConsequences())
        return;
    bool any = false;
    const double clock = GetWorld().GetClock().Time();
    for (const core::InteractiveConsequence& consequence : *settings_.Consequences) {
        if (consequence.Trigger != status_->ObjectiveCompletionType())
            continue;
        any = true;
        // SpawnRate is a gap on the world clock, not a frequency: with 10, more than 10 must have
        // passed since the last stamp.
        if (clock - lastSpawnedConsequence_ <= consequence.SpawnRate)
            continue;
        // Only living objects with this prefab's clean name count towards the limit. With a
        // MaxCount of 3, two alive allow another spawn and three do not.
        const auto alive =
            std::count_if(spawnedConsequences_.begin(), spawnedConsequences_.end(), [&](const auto& e) {
                return e.second.Get() != nullptr &&
                       core::GetCleanName(e.second.Get()) == consequence.PrefabName;
            });
        if (alive < consequence.MaxCount) {
            if (engine::GameObject* made = SpawnPrefab(consequence.PrefabName)) {
                // Objects are tracked by id. One without an id could be neither counted against
                // MaxCount nor removed on death, so it is destroyed at once rather than left to
                // pile up.
                if (const engine::Guid* id = IdOf(made))
                    spawnedConsequences_[id->ToString()] = made;
                else
                    GetWorld().Destroy(*made);
            }
        }
        lastSpawnedConsequence_ = clock;
    }
    if (any)
        engine::Log::Info("InteractiveObjective: Spawned Consequences: {0}", spawnedConsequences_.size());
}

// Wraps the object in the payload type that OnObjectiveComplete tests for, with this component
// attached and an empty context.
void InteractiveObjective::Raise(EventType kind, engine::GameObject& object,
                                 const core::IPrefabConfiguration* config) {
    eventManager_->TriggerEvent(
        kind, std::make_shared<const core::GameObjectEventPayload>(&object, config, std::any(),
                                                                   engine::Handle<engine::Component>(this),
                                                                   engine::Handle<engine::GameObject>()));
}

// Listening starts before the character is queued, so no conclusion is missed. For a completed
// objective SpawnObjectivePrefabs returns by itself, and only Update goes on working.
engine::Task InteractInteractiveObjective::StartSequence() {
    co_await Initialise();
    if (!InteractiveObjectiveStatus()->IsComplete())
        ListenToConclusions();
    SpawnObjectivePrefabs();
}

engine::Task DestroyInteractiveObjective::StartSequence() {
    co_await Initialise();
    if (InteractiveObjectiveStatus()->IsComplete())
        co_return;
    SpawnObjectivePrefabs();
    // Conclusions count here as well: talking to the character completes the objective as
    // Interact, killing it as Destroy. Whichever comes first wins, since both paths check
    // IsComplete.
    ListenToConclusions();
}

void DestroyInteractiveObjective::OnUnitActorDeath(const core::GameObjectEventPayload& payload) {
    if (!InteractiveObjectiveStatus()->IsComplete() && IsObjectiveCharacter(payload)) {
        // IdOf cannot be null here, as IsObjectiveCharacter has just matched the same object's id.
        engine::Log::Info("InteractiveObjective: Completing objective id: {0}",
                          IdOf(payload.GameObject.Get())->ToString());
        Complete(core::ObjectiveType::Destroy);
    }
    // The base handler runs for every death, so that fallen consequences leave the map whether or
    // not the objective is complete.
    InteractiveObjective::OnUnitActorDeath(payload);
}

}  // namespace tarnwell::level
