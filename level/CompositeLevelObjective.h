#pragma once
// An objective made of others: it waits for the objectives listed in its settings (by their
// identifiers) to complete, then completes itself, once. An objective completing twice counts
// once, and only the listed ones count; with an empty list the first completion of any objective
// completes it. No composer adds it: it is on a template that carries it.

#include "core/config/IPrefabConfigurationProvider.h"
#include "core/contracts/progress/ILevelProgressRepository.h"
#include "core/events/IEventManager.h"
#include "core/levels/CompositeObjectiveStatus.h"
#include "core/scene/ISceneManager.h"
#include "engine/di/Inject.h"
#include "engine/scene/Component.h"

#include <memory>
#include <set>
#include <string>
#include <vector>

namespace tarnwell::level {

class CompositeLevelObjective final : public engine::Component {
public:
    using Inject = engine::Deps<core::ILevelProgressRepository, core::ISceneManager, core::IEventManager,
                                core::IPrefabConfigurationProvider>;
    CompositeLevelObjective(std::shared_ptr<core::ILevelProgressRepository> levelProgressRepository,
                            std::shared_ptr<core::ISceneManager> sceneManager,
                            std::shared_ptr<core::IEventManager> eventManager,
                            std::shared_ptr<core::IPrefabConfigurationProvider> prefabConfig);

    /// Restores the status, announces itself, reads the list, listens and saves.
    void Start() override;
    void OnObjectiveComplete(const core::EventPayloadPtr& payload);

    [[nodiscard]] const std::vector<std::string>& Objectives() const { return objectives_; }
    [[nodiscard]] const std::set<std::string>& CompletedObjectives() const { return completedObjectives_; }
    [[nodiscard]] const std::shared_ptr<core::CompositeObjectiveStatus>& CompositeObjectiveStatus() const {
        return status_;
    }

private:
    [[nodiscard]] std::string CurrentLevelName() const;
    [[nodiscard]] std::shared_ptr<core::LevelProgress> Progress() const;

    std::shared_ptr<core::ILevelProgressRepository> levelProgressRepository_;
    std::shared_ptr<core::ISceneManager> sceneManager_;
    std::shared_ptr<core::IEventManager> eventManager_;
    std::shared_ptr<core::IPrefabConfigurationProvider> prefabConfig_;
    std::vector<std::string> objectives_;
    std::set<std::string> completedObjectives_;
    std::shared_ptr<core::CompositeObjectiveStatus> status_ =
        std::make_shared<core::CompositeObjectiveStatus>();
    bool completed_ = false;
};

}  // namespace tarnwell::level
