#pragma once
// The payload of SaveLevelProgress, LevelProgressUpdated and ObjectiveProgressUpdated: the
// progress record, shared with its repository.

#include "core/events/IEventPayload.h"
#include "core/levels/LevelProgress.h"

#include <memory>
#include <utility>

namespace tarnwell::core {

class LevelProgressPayload final : public IEventPayload {
public:
    explicit LevelProgressPayload(std::shared_ptr<LevelProgress> progress) : progress_(std::move(progress)) {}

    [[nodiscard]] const std::shared_ptr<LevelProgress>& Progress() const { return progress_; }

private:
    std::shared_ptr<LevelProgress> progress_;
};

}  // namespace tarnwell::core
