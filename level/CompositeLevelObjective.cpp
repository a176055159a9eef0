/*
 * Collects the completions of the listed objectives and raises ObjectiveComplete once the tally
 * matches the list. Start prepares the saved status, the list and the listener, then asks for the
 * level's progress to be saved with that status in it. From then on OnObjectiveComplete does the
 * work, adding identifiers to a set and comparing its size with the list. The completed_ flag ends
 * the counting and keeps the object from answering its own event.
 */
#include "level/CompositeLevelObjective.h"

#include "core/events/payloads/GameObjectEventPayload.h"
#include "core/events/payloads/LevelProgressPayload.h"
#include "core/levels/IObjective.h"
#include "core/levels/ObjectiveSettings.h"
#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"

#include <algorithm>
#include <exception>
#include <utility>

namespace tarnwell::level {

CompositeLevelObjective::CompositeLevelObjective(
    std::shared_ptr<core::ILevelProgressRepository> levelProgressRepository,
    std::shared_ptr<core::ISceneManager> sceneManager, std::shared_ptr<core::IEventManager> eventManager,
    std::shared_ptr<core::IPrefabConfigurationProvider> prefabConfig)
    : levelProgressRepository_(std::move(levelProgressRepository)),
      sceneManager_(std::move(sceneManager)),
      eventManager_(std::move(eventManager)),
      prefabConfig_(std::move(prefabConfig)) {}

// Empty when there is no scene context or no current level.
std::string CompositeLevelObjective::CurrentLevelName() const {
    const auto& context = sceneManager_->SceneContext();
    const auto& level = context != nullptr ? context->CurrentLevel() : nullptr;
    return level != nullptr ? level->LevelName() : std::string();
}

// A failing lookup is logged and treated like missing progress, so Start carries on with a new
// record.
std::shared_ptr<core::LevelProgress> CompositeLevelObjective::Progress() const {
    try {
        return levelProgressRepository_->GetLevelProgress(CurrentLevelName());
    } catch (const std::exception& e) {
        engine::Log::Error("CompositeLevelObjective: {0}", e.what());
        return nullptr;
    }
}

void CompositeLevelObjective::Start() {
    auto progress = Progress();
    if (progress != nullptr) {
        // A missing status, or one of another type, fails the cast and leaves the fresh status
        // made with this object.
        if (auto saved = std::dynamic_pointer_cast<core::CompositeObjectiveStatus>(progress->Objective))
            status_ = std::move(saved);
    }
    const core::IPrefabConfiguration* config = prefabConfig_->GetConfigFor(&Owner());
    // Goes out before the list is read, so a handler that runs during this call finds Objectives()
    // still empty.
    eventManager_->TriggerEvent(core::EventType::ObjectiveSpawned,
                                std::make_shared<const core::GameObjectEventPayload>(
                                    &Owner(), config, std::any(), engine::Handle<engine::Component>(this),
                                    engine::Handle<engine::GameObject>()));
    // Without these settings the list stays empty, which is a valid state with its own outcome in
    // OnObjectiveComplete.
    if (config != nullptr &&
        config->HoldsConfigurationOf<core::CompositeObjectiveSettings>(core::Config::ObjectiveSettings))
        objectives_ =
            config->GetConfigurationValue<core::CompositeObjectiveSettings>(core::Config::ObjectiveSettings)
                .Objectives;
    eventManager_->StartListening(
        core::EventType::ObjectiveComplete,
        core::EventListener::Of<&CompositeLevelObjective::OnObjectiveComplete>(*this));
    // Nothing was saved for this level yet, so the record gets its name here before it is sent
    // off.
    if (progress == nullptr) {
        progress = std::make_shared<core::LevelProgress>();
        progress->Name = CurrentLevelName();
    }
    // The record shares the status object rather than copying it, so later changes to the status
    // show in the record too.
    progress->Objective = status_;
    eventManager_->TriggerEvent(core::EventType::SaveLevelProgress,
                                std::make_shared<const core::LevelProgressPayload>(progress));
}

void CompositeLevelObjective::OnObjectiveComplete(const core::EventPayloadPtr& payload) {
    // Its own completion comes back through this listener.
    if (completed_)
        return;
    // A payload of another type, a vanished object or one without an objective ends in null here.
    // Nothing is counted then, yet the size test below still runs, so with an empty list even such
    // an event completes this objective.
    const auto* completed = dynamic_cast<const core::GameObjectEventPayload*>(payload.get());
    const engine::GameObject* object = completed != nullptr ? completed->GameObject.Get() : nullptr;
    const auto* objective = object != nullptr ? object->GetComponent<core::IObjective>() : nullptr;
    if (objective != nullptr &&
        std::find(objectives_.begin(), objectives_.end(), objective->Id()) != objectives_.end())
        completedObjectives_.insert(objective->Id());
    // Sizes are enough to compare because only listed identifiers enter the set. With the list a,
    // b and the completions a, a, b the set grows 1, 1, 2 and the third one completes. This relies
    // on the list naming each identifier once.
    if (completedObjectives_.size() != objectives_.size())
        return;
    // Has to be set before the event: a nested call would otherwise find the sizes equal again and
    // raise it once more.
    completed_ = true;
    eventManager_->TriggerEvent(core::EventType::ObjectiveComplete);
}

}  // namespace tarnwell::level
