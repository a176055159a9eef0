#pragma once
// The settings of an objective template, stored under Config ObjectiveSettings. The record's
// type picks the objective component: a wave objective, an interactive objective, or (a bare
// record) none.

#include "core/levels/ObjectiveType.h"

#include <chrono>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace tarnwell::core {

struct ObjectiveSettings {
    ObjectiveSettings() = default;
    explicit ObjectiveSettings(bool autoStart) : AutoStart(autoStart) {}
    virtual ~ObjectiveSettings() = default;

    /// Ids of interactive objectives that must be complete first; empty: none.
    std::vector<std::string> ObjectiveDependencies;
    /// Set by the content, read by no objective.
    bool AutoStart = false;
};

/// A character spawned after an interactive objective completed.
struct InteractiveConsequence {
    std::string PrefabName;
    /// Least seconds between two spawns.
    std::int32_t SpawnRate = 0;
    /// Most live characters of this template at a time.
    std::int32_t MaxCount = 0;
    /// The completion kind after which this consequence applies.
    ObjectiveType Trigger = ObjectiveType::Destroy;
};

struct InteractiveObjectiveSettings : ObjectiveSettings {
    std::string InteractivePrefabName;
    /// Key of the objective's state in the level progress.
    std::string Id;
    /// Reward template to the interval after which it may appear again; unset: no map.
    std::optional<std::map<std::string, std::chrono::seconds>> CompletionRewardPrefabs;
    core::ObjectiveType ObjectiveType = core::ObjectiveType::Destroy;
    /// Unset: no consequences.
    std::optional<std::vector<InteractiveConsequence>> Consequences;
};

/// The objectives a composite objective waits for, by their identifiers.
struct CompositeObjectiveSettings : ObjectiveSettings {
    std::vector<std::string> Objectives;
};

}  // namespace tarnwell::core
