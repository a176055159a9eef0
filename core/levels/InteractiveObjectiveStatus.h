/*
 * Stores what is remembered about one interactive objective as independent values: no setter
 * touches another member. Marking it complete neither clears the failed flag nor stamps
 * CompletedOn, so the caller sets each one. Code that holds it as an IObjective sees only the two
 * flags and the identifier.
 */
#pragma once
// The saved state of an interactive objective, kept in LevelProgress::Objectives under the
// objective's identifier (its own Id stays empty).

#include "core/levels/IObjective.h"
#include "core/levels/ObjectiveType.h"
#include "core/saves/DateTime.h"

namespace tarnwell::core {

class InteractiveObjectiveStatus final : public IObjective {
public:
    [[nodiscard]] bool IsComplete() const override { return isComplete_; }
    void SetIsComplete(bool value) { isComplete_ = value; }
    [[nodiscard]] bool IsFailed() const override { return isFailed_; }
    void SetIsFailed(bool value) { isFailed_ = value; }
    /// Never set: always empty.
    [[nodiscard]] const std::string& Id() const override { return id_; }
    [[nodiscard]] DateTime CompletedOn() const { return completedOn_; }
    void SetCompletedOn(DateTime value) { completedOn_ = value; }
    [[nodiscard]] ObjectiveType ObjectiveCompletionType() const { return objectiveCompletionType_; }
    void SetObjectiveCompletionType(ObjectiveType value) { objectiveCompletionType_ = value; }
    [[nodiscard]] DateTime LastRewarded() const { return lastRewarded_; }
    void SetLastRewarded(DateTime value) { lastRewarded_ = value; }

private:
    bool isComplete_ = false;
    bool isFailed_ = false;
    std::string id_;
    DateTime completedOn_;
    // A new record already reports Destroy, so the type alone does not tell whether anyone has set
    // it.
    ObjectiveType objectiveCompletionType_ = ObjectiveType::Destroy;
    DateTime lastRewarded_;
};

}  // namespace tarnwell::core
